#pragma once

#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class BodyReferencesModule;
class EmotionsModule;
class HeadIKModule;
class IFightStarter;
class SocketBase;
class Socketable;

/// Licks its ice cream, or cries without it; whoever takes the ice cream away has a fight on their hands.
class IdleIceCreamState final : public IdleStateBase {
public:
    static void Describe(Schema<IdleIceCreamState>& schema);

    ActorStates StateID() const override { return ActorStates::IdleIceCream; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    void OnEndState() override;
    void OnAttach(SocketBase& socket, Socketable& socketable, bool force);
    void OnDetach(SocketBase& socket, Socketable& socketable);
    void Subscribe(bool subscribe);
    Ref<SocketBase> _iceCreamSocket;  ///< The hand that holds it.
    Ref<Socketable> _iceCream;        ///< The guest's own.

    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<EmotionsModule> _emotionsModule;
    Ref<IFightStarter> _fights;
};

}  // namespace fernwick
