#pragma once

#include "game/guests/idle/GuestIdleStateBase.h"

namespace fernwick {

class IFightStarter;
class SocketBase;
class Socketable;

/// On the phone; whoever takes the phone away has a fight on their hands.
class IdlePhoneCallingState final : public GuestIdleStateBase {
public:
    static void Describe(Schema<IdlePhoneCallingState>& schema);

    ActorStates StateID() const override { return ActorStates::IdlePhone; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    void OnEndState() override;
    void OnDetach(SocketBase& socket, Socketable& socketable) override;
    Ref<Socketable> _phone;  ///< The guest's own.

    Ref<IFightStarter> _fights;
};

}  // namespace fernwick
