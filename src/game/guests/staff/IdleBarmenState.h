#pragma once

#include "engine/scene/Tweens.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class AttentionModule;
class EyeTarget;
class HeadIKModule;
class VoicelineModule;
struct VoicelineSoundEntry;

/// The barman at his post behind the bar: waits with a bottle in his hand, juggles it and shakes a drink, and goes on
/// to his next activity. The bottle pops up when he starts and shrinks away when he stops. Now and then he says
/// something about his trade as he starts, looking at the bottle until he has said it.
class IdleBarmenState final : public IdleStateBase {
public:
    static void Describe(Schema<IdleBarmenState>& schema);

    ActorStates StateID() const override { return ActorStates::BarmenIdle; }
    bool UseStepByStep() const override { return true; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnDestroy() override { _scaleTweener.Kill(); }
    void OnStartState() override;
    Routine StepByStep() override;
    void OnUpdateState(float deltaTime) override;
    void OnEndState() override;

    void BeginSpeechAttention(const VoicelineSoundEntry& entry);
    void EndSpeechAttention();
    void HandleVoicelineStopped() { EndSpeechAttention(); }

    Ref<SceneObject> _barmenBottle;   ///< In his hand while he works.
    float _speechHeadWeight = 0.25f;  ///< How far the head turns to the bottle while he speaks; negative: as usual.

    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<VoicelineModule> _voicelineModule;
    Ref<AttentionModule> _attentionModule;

    Tween _scaleTweener;
    Ref<EyeTarget> _bottleEyeTarget;
    bool _isSpeaking = false;
    float _speechFallbackTimer = 0;  ///< Seconds until he looks away, should the line never say it has ended.
};

}  // namespace fernwick
