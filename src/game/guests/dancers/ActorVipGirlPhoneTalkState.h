#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class HeadIKModule;
class PickupHoldModule;
class VoicelineModule;

/// Between dances the VIP room's dancer takes a call: phone to the ear, one line into it, and on.
class ActorVipGirlPhoneTalkState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorVipGirlPhoneTalkState>& schema);

    ActorStates StateID() const override { return ActorStates::VipGirlPhoneTalk; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float) override {}
    void OnEndState() override;

    PickupTypes _phoneType{};
    Ref<SceneObject> _phonePoint;  ///< Where the hand holds it.

    Ref<ActorWorldPoints> _worldPoints;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<VoicelineModule> _voicelineModule;
};

}  // namespace fernwick
