#pragma once

#include "game/guests/idle/GuestIdleStateBase.h"

namespace fernwick {

class IFightStarter;
class SocketBase;
class Socketable;

/// Licks its ice cream, or cries without it; whoever takes the ice cream away has a fight on their hands.
class IdleIceCreamState final : public GuestIdleStateBase {
public:
    static void Describe(Schema<IdleIceCreamState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleIceCream; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    void OnEndState() override;
    void OnAttach(SocketBase& socket, Socketable& socketable, bool force) override;
    void OnDetach(SocketBase& socket, Socketable& socketable) override;
    Ref<SocketBase> _iceCreamSocket;  ///< The hand that holds it.
    Ref<Socketable> _iceCream;        ///< The guest's own.

    Ref<IFightStarter> _fights;
};

}  // namespace fernwick
