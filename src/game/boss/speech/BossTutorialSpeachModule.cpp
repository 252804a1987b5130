/*
 * Turns the quest system's events about one quest container into voicelines. The handlers drop
 * events for other containers, take a line from the active quest or from the container, and pass
 * it to PlayVoiceline, which starts it at once or parks it in a routine until the startup delay is
 * over. The channel holds the kind of line last started, so that a repeated event does not start
 * it again, and returns to None when the voiceline module reports a stop.
 */
#include "game/boss/speech/BossTutorialSpeachModule.h"

#include "game/actors/voice/VoicelineModule.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/givers/QuestContainerModule.h"

namespace fernwick {

using Self = BossTutorialSpeachModule;

void BossTutorialSpeachModule::Describe(Schema<BossTutorialSpeachModule>& schema) {
    schema.Extends<ActorModule>()
        .Required("questContainerModule", &Self::_questContainerModule)
        .Field("startupDelay", &Self::_startupDelay);
}

// Both are optional: without the quest system no event arrives, and without the voiceline module
// PlayVoiceline drops each request.
void BossTutorialSpeachModule::Inject(Container& services) {
    _questSystem = services.TryResolve<QuestSystem>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void BossTutorialSpeachModule::InitializeModule() {
    if (!_voicelineModule) return;
    _voicelineModule->OnVoicelineStopped.Add(this, &Self::OnVoicelineStopped);
    _voicelineSubscribed = true;
}

void BossTutorialSpeachModule::Start() {
    if (!_questSystem) return;
    _questSystem->OnComeToShownFor.Add(this, &Self::OnComeToShownFor);
    _questSystem->OnQuestBubbleStarted.Add(this, &Self::OnQuestBubbleStarted);
    _questSystem->OnCompletionBubbleStarted.Add(this, &Self::OnCompletionBubbleStarted);
    _eventsSubscribed = true;
    // A call that was already showing before the subscription raised no event here, so it is
    // handled by hand.
    if (const Ref<IQuestContainer> current = _questSystem->CurrentComeToContainer(); current && IsMine(*current)) {
        OnComeToShownFor(*current);
    }
}

void BossTutorialSpeachModule::OnDestroy() {
    _delayedPlay.Stop();
    // The flag is set only after the Add calls have run, so an object destroyed before Start has
    // nothing to remove.
    if (_eventsSubscribed && _questSystem) {
        _questSystem->OnComeToShownFor.Remove(this, &Self::OnComeToShownFor);
        _questSystem->OnQuestBubbleStarted.Remove(this, &Self::OnQuestBubbleStarted);
        _questSystem->OnCompletionBubbleStarted.Remove(this, &Self::OnCompletionBubbleStarted);
    }
    if (_voicelineSubscribed && _voicelineModule)
        _voicelineModule->OnVoicelineStopped.Remove(this, &Self::OnVoicelineStopped);
    if (_channel != SpeechChannel::None) StopActiveVoiceline();
}

bool BossTutorialSpeachModule::IsMine(const IQuestContainer& container) const {
    // The module is cast to the interface first, so that both sides are addresses of the same
    // base; identity is compared, not content.
    return &container == static_cast<const IQuestContainer*>(&*_questContainerModule);
}

bool BossTutorialSpeachModule::IsInStartupWindow() const { return Time::SinceSceneLoad() < _startupDelay; }

void BossTutorialSpeachModule::OnComeToShownFor(IQuestContainer& container) {
    // When the call moves to another container, a waiting line is dropped and a playing call is
    // cut off, but a quest speech under way may finish.
    if (!IsMine(container)) {
        _delayedPlay.Stop();
        if (_channel == SpeechChannel::ComeToMe) StopActiveVoiceline();
        return;
    }
    if (_channel == SpeechChannel::ComeToMe) return;
    const Ref<Quest> quest = _questContainerModule->GetActiveQuest();
    PlayVoiceline(quest ? quest->Data().ComeToMeVoiceline : _questContainerModule->ComeToMeFinalSpeechVoiceline(),
                  SpeechChannel::ComeToMe);
}

void BossTutorialSpeachModule::OnQuestBubbleStarted(IQuestContainer& container) {
    if (!IsMine(container) || _channel == SpeechChannel::Speech) return;
    const Ref<Quest> quest = _questContainerModule->GetActiveQuest();
    PlayVoiceline(quest ? quest->Data().SpeechVoiceline : VoicelineType::None, SpeechChannel::Speech);
}

void BossTutorialSpeachModule::OnCompletionBubbleStarted(IQuestContainer& container) {
    if (!IsMine(container) || _channel == SpeechChannel::Speech) return;
    PlayVoiceline(_questContainerModule->FinalSpeechVoiceline(), SpeechChannel::Speech);
}

void BossTutorialSpeachModule::PlayVoiceline(VoicelineType type, SpeechChannel channel) {
    if (!_voicelineModule || type == VoicelineType::None) return;
    if (!IsInStartupWindow()) {
        StartVoiceline(type, channel);
        return;
    }
    // Only one line can wait, and the newest request replaces it. With the default delay of 2, a
    // request 0.5 seconds after loading waits another 1.5.
    _delayedPlay.Stop();
    _delayedPlay = StartRoutine(DelayedPlay(type, channel, _startupDelay - Time::SinceSceneLoad()));
}

Routine BossTutorialSpeachModule::DelayedPlay(VoicelineType type, SpeechChannel channel, float wait) {
    if (wait > 0) co_await Seconds(wait);
    _delayedPlay = RoutineHandle();
    // A call to come over that has meanwhile gone to somebody else is not made.
    if (channel == SpeechChannel::ComeToMe) {
        const Ref<IQuestContainer> current = _questSystem ? _questSystem->CurrentComeToContainer() : nullptr;
        if (!current || !IsMine(*current)) co_return;
    }
    StartVoiceline(type, channel);
}

void BossTutorialSpeachModule::StartVoiceline(VoicelineType type, SpeechChannel channel) {
    // The channel changes only if the line was accepted; after a refusal the next event of that
    // kind can try again.
    if (_voicelineModule->TryPlayVoiceline(type)) _channel = channel;
}

void BossTutorialSpeachModule::StopActiveVoiceline() {
    if (_voicelineModule) {
        _voicelineModule->StopActiveSound();
        _voicelineModule->StopManagedVoiceline();
    }
    _channel = SpeechChannel::None;
}

}  // namespace fernwick
