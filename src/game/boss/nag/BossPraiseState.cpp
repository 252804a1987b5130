/*
 * Plays one short praise and then hands the boss back to his current activity. OnStartState sets
 * the face, head and gaze, picks a gesture and takes the length of the whole state from it; the
 * bubble and StepByStep both use that one duration. StepByStep waits it out, restarts the idle
 * clock and leaves, and OnEndState puts back what the start changed.
 */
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
// Seconds, used when there is no gesture to play or its length is not known.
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
    // Without a fight creator or a player target he still praises, only without turning his
    // attention to anyone.
    if (player) _attention->SetTarget(player->EyeTarget());
    _currentPraiseDuration = PraiseDurationFallback;
    // The duration must be settled before the phrase is shown, since the bubble is given it. A
    // gesture of 3.1 s keeps state and bubble for 3.1 s; one reporting 0 gets the fallback of 2 s.
    if (int gesture = 0; TryPlayPraiseAnimation(gesture)) {
        const float length = _animatorModule->GetStateDuration(gesture, Crossfade, GestureLayer);
        _currentPraiseDuration = length > 0 ? length : PraiseDurationFallback;
    }
    ShowRandomPraisePhrase();
}

// The hash is written only when true is returned. With an empty list the gesture layer's weight is
// left as it was.
bool BossPraiseState::TryPlayPraiseAnimation(int& hash) {
    if (_praiseAnimations.empty()) return false;
    hash = engine::NameHash(Random::Pick(_praiseAnimations));
    _animatorModule->SetLayerWeight(GestureLayer, 1);
    _animatorModule->CrossFadeInFixedTime(hash, Crossfade, false, GestureLayer);
    return true;
}

void BossPraiseState::ShowRandomPraisePhrase() {
    const VoicelineSoundEntry* entry = nullptr;
    // Voice and bubble do not depend on each other: with no line played, a written phrase can
    // still be shown.
    const bool said = _voice->TryPlayVoiceline(VoicelineType::BossNagPositive, entry);
    const std::string phrase = ResolveBubblePhrase(said ? entry : nullptr);
    if (phrase.empty()) return;
    Ref<SceneObject> anchor;
    Vec3 offset;
    ResolveBubbleAnchor(anchor, offset);
    _bubble->Show({anchor, offset, phrase, _currentPraiseDuration, {}, {}});
}

std::string BossPraiseState::ResolveBubblePhrase(const VoicelineSoundEntry* entry) const {
    std::string phrase = entry ? VoiceIds::SpokenTextFromClipName(entry->ClipName) : std::string();
    if (phrase.empty() && !_praisePhrases.empty()) phrase = Random::Pick(_praisePhrases);
    return phrase;
}

void BossPraiseState::ResolveBubbleAnchor(Ref<SceneObject>& anchor, Vec3& localOffset) const {
    // A set bubble point is used as it stands; the offsets apply only to the animator's object.
    anchor = _praiseBubblePoint ? _praiseBubblePoint : Ref<SceneObject>(_animatorModule->Animator()->Owner());
    localOffset = _praiseBubblePoint ? Vector::Zero : Vec3(_praiseBubbleRightOffset, _praiseBubbleHeight, 0);
}

Routine BossPraiseState::StepByStep() {
    co_await Seconds(_currentPraiseDuration);
    // Without this, the time spent on praise would count towards the next idle report.
    _monitor->ResetIdleTimer();
    StateMachine()->CurrentActicityState();
}

void BossPraiseState::OnEndState() {
    _attention->SetTarget(nullptr);
    _emotions->ChangeEmotion(FaceBlendshapes::None, EmotionsModule::Forever, 1);
    _headIK->SetHeadWeight(-1);
    // Takes the gesture off the body even if the state is left before the praise has run its
    // length.
    _animatorModule->SetLayerWeight(GestureLayer, 0);
    _bubble->Hide();
}

}  // namespace fernwick
