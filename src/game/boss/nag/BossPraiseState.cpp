#include "game/boss/nag/BossPraiseState.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoiceIds.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/boss/monitor/PlayerActivityMonitor.h"
#include "game/guests/fights/FightCreator.h"
#include "game/quests/bubble/SpeechBubbleService.h"

namespace fernwick {
namespace {

constexpr float Crossfade = 0.2f;
constexpr int GestureLayer = 1;
constexpr float PraiseDurationFallback = 2;

}  // namespace

using Self = BossPraiseState;

void BossPraiseState::Describe(Schema<BossPraiseState>& schema) {
    schema.Extends<StateBase>()
        .Field("praiseAnimations", &Self::_praiseAnimations)
        .Field("praiseBubbleHeight", &Self::_praiseBubbleHeight)
        .Field("praiseBubbleRightOffset", &Self::_praiseBubbleRightOffset)
        .Field("praiseBubblePoint", &Self::_praiseBubblePoint)
        .Field("praisePhrases", &Self::_praisePhrases);
}

void BossPraiseState::Inject(Container& services) {
    services.Fill(_animatorModule, _emotions, _headIK, _attention, _voice, _monitor, _bubble);
    _fightCreator = services.TryResolve<FightCreator>();
}

void BossPraiseState::OnStartState() {
    _emotions->ChangeEmotion(FaceBlendshapes::Smile, EmotionsModule::Forever, 1);
    _headIK->SetHeadWeight(0.5f);
    const Ref<FightTarget> player = _fightCreator ? _fightCreator->PlayerFightTarget() : nullptr;
    if (player) _attention->SetTarget(player->EyeTarget());
    _currentPraiseDuration = PraiseDurationFallback;
    if (!_praiseAnimations.empty()) {
        const int gesture = engine::NameHash(Random::Pick(_praiseAnimations));
        _animatorModule->SetLayerWeight(GestureLayer, 1);
        _animatorModule->CrossFadeInFixedTime(gesture, Crossfade, false, GestureLayer);
        const float length = _animatorModule->GetStateDuration(gesture, Crossfade, GestureLayer);
        _currentPraiseDuration = length > 0 ? length : PraiseDurationFallback;
    }
    ShowRandomPraisePhrase();
}

void BossPraiseState::ShowRandomPraisePhrase() {
    std::string phrase;
    const VoicelineSoundEntry* entry = nullptr;
    if (_voice->TryPlayVoiceline(VoicelineType::BossNagPositive, entry) && entry) {
        phrase = VoiceIds::SpokenTextFromClipName(entry->ClipName);
    }
    if (phrase.empty() && !_praisePhrases.empty()) phrase = Random::Pick(_praisePhrases);
    if (phrase.empty()) return;
    SceneObject& root = _animatorModule->Animator()->Owner();
    const Ref<SceneObject> anchor = _praiseBubblePoint ? _praiseBubblePoint : Ref<SceneObject>(root);
    const Vec3 offset = _praiseBubblePoint ? Vector::Zero : Vec3(_praiseBubbleRightOffset, _praiseBubbleHeight, 0);
    _bubble->Show({anchor, offset, phrase, _currentPraiseDuration, {}, {}});
}

Routine BossPraiseState::StepByStep() {
    co_await Seconds(_currentPraiseDuration);
    _monitor->ResetIdleTimer();
    StateMachine()->CurrentActicityState();
}

void BossPraiseState::OnEndState() {
    _attention->SetTarget(nullptr);
    _emotions->ChangeEmotion(FaceBlendshapes::None, EmotionsModule::Forever, 1);
    _headIK->SetHeadWeight(-1);
    _animatorModule->SetLayerWeight(GestureLayer, 0);
    _bubble->Hide();
}

}  // namespace fernwick
