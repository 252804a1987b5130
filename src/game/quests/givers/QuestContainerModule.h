#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/actors/voice/VoicelineType.h"
#include "game/core/enums/TypeKeys.h"
#include "game/grab/hints/IHintableTarget.h"
#include "game/quests/core/IQuestContainer.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class Actor;
class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class HintTarget;
class HintTargeter;
class IncomeLogic;
class QuestSystem;
class SaveService;
class SpeechBubbleService;

/// Makes an actor a quest giver: the quests below it are handed out one after another to the player who walks into
/// its area, and once they are all done it says its last word, once. While the player should come over it is marked
/// and its zone sparkles.
class QuestContainerModule final : public ActorModule, public IQuestContainer, public IHintableTarget {
public:
    static void Describe(Schema<QuestContainerModule>& schema);

    /// Saved among the giver's completed quests once its completion dialog has been shown.
    static constexpr std::string_view CompletionDialogSaveKey = "__container_completion__";

    void InitializeModule() override;

    const std::string& ContainerId() const override { return _containerId; }
    bool IsTutorial() const override { return _isTutorial; }
    std::span<const Ref<Quest>> Quests() const override { return _quests; }
    Ref<SceneObject> QuestBubblePoint() const override { return _questBubblePoint; }
    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return _hintOffset; }
    IncomeType GetIncomeType() const override { return IncomeType::None; }

    bool HasAvailableQuests() const;
    Ref<Quest> GetActiveQuest() const;
    bool NeedsPlayerVisit() const;
    bool IsCompletionDialogDue() const;
    bool IsShowingCompletionDialog() const { return _isShowingCompletionDialog; }
    void SetActor(Actor& actor);
    void DebugCompleteAllQuests();

    const std::string& ComeToText() const { return _comeToText; }
    VoicelineType FinalSpeechVoiceline() const { return _finalSpeechVoiceline; }
    VoicelineType ComeToMeFinalSpeechVoiceline() const { return _comeToMeFinalSpeechVoiceline; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnAgentInArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    /// What walking in does: the completion dialog if it is due, else the next quest's.
    void OfferToPlayer();
    /// The player stands in the area with something to hear that could not begin yet.
    bool IsOfferWaiting() const;
    void OnQuestBubbleStarted(IQuestContainer& container);
    void OnQuestLaunchedFor(IQuestContainer& container);
    void OnQuestCompletedFor(IQuestContainer& container);
    /// Whether it calls the player over with its marker and its ring: through the first night's tutorial only the
    /// tutorial's giver does, since the call goes to him alone.
    bool IsCalling() const;
    void OnTutorialStateChanged();
    void ShowCompletionDialog();
    bool HasActiveQuest() const;
    bool IsMine(const IQuestContainer& container) const { return &container == this; }
    void CreateQuestHint();
    void ReleaseQuestHint();
    void OnHintUntargeted();
    void PlayZoneFxIfDue();
    void StopZoneFx();

    Ref<DistanceCheckArea> _questArea;
    CheckAgentType _agentType;  ///< Who sets it talking: the player's kind.
    Ref<SceneObject> _questBubblePoint;
    std::string _containerId;
    bool _isTutorial = false;
    std::string _comeToText = "Come to boss";
    Ref<SceneObject> _hintPoint;
    Ref<ParticleSystem> _questZoneFx;   ///< Optional; plays while a visit is due.
    std::string _completionDialogText;  ///< Said once, when every quest is done; empty for nothing.
    Vec3 _hintOffset{0, 0.3f, 0};
    VoicelineType _finalSpeechVoiceline = VoicelineType::None;
    VoicelineType _comeToMeFinalSpeechVoiceline = VoicelineType::None;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<QuestSystem> _questSystem;  ///< Optional.
    Ref<HintTargeter> _hintTargeter;
    Ref<SaveService> _saveService;
    Ref<IncomeLogic> _incomeLogic;
    Ref<SpeechBubbleService> _speechBubbleService;

    Ref<Actor> _actor;
    std::vector<Ref<Quest>> _quests;
    Ref<HintTarget> _questHintTarget;
    bool _isShowingCompletionDialog = false;
    bool _isInitialized = false;
    /// Entering is heard once; a player who stays is offered again when the bubble or the running quest lets go.
    bool _isPlayerInArea = false;
};

}  // namespace fernwick
