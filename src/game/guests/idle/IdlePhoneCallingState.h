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

/// On the phone; whoever takes the phone away has a fight on their hands.
class IdlePhoneCallingState final : public IdleStateBase {
public:
    static void Describe(Schema<IdlePhoneCallingState>& schema);

    ActorStates StateID() const override { return ActorStates::IdlePhone; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    void OnEndState() override;
    void OnDetach(SocketBase& socket, Socketable& socketable);
    void Subscribe(bool subscribe);
    Ref<Socketable> _phone;  ///< The guest's own.

    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<EmotionsModule> _emotionsModule;
    Ref<IFightStarter> _fights;
};

}  // namespace fernwick
