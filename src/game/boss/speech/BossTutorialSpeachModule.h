#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/actors/voice/VoicelineType.h"

namespace fernwick {

class IQuestContainer;
class QuestContainerModule;
class QuestSystem;
class VoicelineModule;

/// The boss's voice at his giver's moments: he calls the player over, says each quest as its bubble begins, and has a
/// last word at the end. Nothing is said in the first seconds after the club opens; what is asked for then waits.
class BossTutorialSpeachModule final : public ActorModule {
public:
    static void Describe(Schema<BossTutorialSpeachModule>& schema);

    /// What he is saying now.
    enum class SpeechChannel { None, ComeToMe, Speech };

    void InitializeModule() override;
    bool IsInStartupWindow() const;

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnDestroy() override;
    void OnComeToShownFor(IQuestContainer& container);
    void OnQuestBubbleStarted(IQuestContainer& container);
    void OnCompletionBubbleStarted(IQuestContainer& container);
    void OnVoicelineStopped() { _channel = SpeechChannel::None; }
    void PlayVoiceline(VoicelineType type, SpeechChannel channel);
    Routine DelayedPlay(VoicelineType type, SpeechChannel channel, float wait);
    void StartVoiceline(VoicelineType type, SpeechChannel channel);
    void StopActiveVoiceline();
    bool IsMine(const IQuestContainer& container) const;

    Ref<QuestContainerModule> _questContainerModule;
    float _startupDelay = 2;  ///< Seconds after the club opens before he says anything.

    Ref<QuestSystem> _questSystem;
    Ref<VoicelineModule> _voicelineModule;

    SpeechChannel _channel = SpeechChannel::None;
    RoutineHandle _delayedPlay;
    bool _eventsSubscribed = false;
    bool _voicelineSubscribed = false;
};

}  // namespace fernwick
