#include "game/quests/givers/QuestContainerModule.h"

#include "engine/particles/ParticleSystem.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/progress/save/SaveService.h"
#include "game/quests/bubble/SpeechBubbleService.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"
#include "game/quests/core/QuestTask.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

using Self = QuestContainerModule;

void QuestContainerModule::Describe(Schema<QuestContainerModule>& schema) {
    schema.Extends<ActorModule>()
        .Required("questArea", &Self::_questArea)
        .Required("agentType", &Self::_agentType)
        .Required("questBubblePoint", &Self::_questBubblePoint)
        .Required("containerId", &Self::_containerId)
        .Field("isTutorial", &Self::_isTutorial)
        .Field("comeToText", &Self::_comeToText)
        .Field("hintPoint", &Self::_hintPoint)
        .Field("questZoneFx", &Self::_questZoneFx)
        .Field("completionDialogText", &Self::_completionDialogText)
        .Field("hintOffset", &Self::_hintOffset)
        .Field("finalSpeechVoiceline", &Self::_finalSpeechVoiceline)
        .Field("comeToMeFinalSpeechVoiceline", &Self::_comeToMeFinalSpeechVoiceline);
}

void QuestContainerModule::Inject(Container& services) {
    services.Fill(_distanceCheckSystem, _hintTargeter, _saveService, _incomeLogic, _speechBubbleService);
    _questSystem = services.TryResolve<QuestSystem>();
    _actor = services.TryResolve<Actor>();
}

void QuestContainerModule::SetActor(Actor& actor) { _actor = actor; }

void QuestContainerModule::OnEnable() {
    const int area = _questArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaId(_agentType, area, {this, &Self::OnAgentInArea});
    _distanceCheckSystem->RegisterEventOnLeaveAreaId(_agentType, area, {this, &Self::OnAgentLeaveArea});
    if (!_questSystem) return;
    ListenWhileEnabled(_questSystem, &QuestSystem::OnQuestBubbleStarted, &Self::OnQuestBubbleStarted);
    ListenWhileEnabled(_questSystem, &QuestSystem::OnQuestLaunchedFor, &Self::OnQuestLaunchedFor);
    ListenWhileEnabled(_questSystem, &QuestSystem::OnQuestCompletedFor, &Self::OnQuestCompletedFor);
    ListenWhileEnabled(_questSystem, &QuestSystem::OnTutorialStateChanged, &Self::OnTutorialStateChanged);
}

void QuestContainerModule::OnDisable() {
    const int area = _questArea->InstanceId();
    _distanceCheckSystem->RemoveEventOnInAreaId(_agentType, area, {this, &Self::OnAgentInArea});
    _distanceCheckSystem->RemoveEventOnLeaveAreaId(_agentType, area, {this, &Self::OnAgentLeaveArea});
    if (_questSystem) _questSystem->UnregisterQuestContainer(this);
    _isShowingCompletionDialog = false;
    _isPlayerInArea = false;
}

// Once only, whichever of the actor and an installer comes first: a second pass would have the tasks look again
// for the pickups that the first hid, and find none.
void QuestContainerModule::InitializeModule() {
    if (std::exchange(_isInitialized, true)) return;
    _quests.clear();
    for (SceneObject* child : Owner().Children()) {
        if (!child->IsActiveSelf()) continue;
        if (const Ref<Quest> quest = child->GetComponent<Quest>()) _quests.push_back(quest);
    }
    if (IsCalling()) CreateQuestHint();
    PlayZoneFxIfDue();
    if (_questSystem) {
        if (_isTutorial) _questSystem->RegisterTutorialContainer(*this);
        _questSystem->RegisterQuestContainer(this);
    }
    for (const Ref<Quest>& quest : _quests) {
        const bool saved = _saveService->IsQuestComplete(_containerId, quest->QuestId());
        for (const Ref<QuestTask>& task : quest->QuestTasks()) task->OnRegisterQuest(saved);
    }
}

bool QuestContainerModule::HasAvailableQuests() const { return GetActiveQuest() != nullptr; }

Ref<Quest> QuestContainerModule::GetActiveQuest() const { return QuestSystem::ActiveQuestOf(*this, *_saveService); }

bool QuestContainerModule::IsCompletionDialogDue() const {
    return !_completionDialogText.empty() && !HasAvailableQuests() &&
           !_saveService->IsQuestComplete(_containerId, std::string(CompletionDialogSaveKey));
}

bool QuestContainerModule::NeedsPlayerVisit() const {
    return HasAvailableQuests() || IsCompletionDialogDue() || _isShowingCompletionDialog;
}

bool QuestContainerModule::IsCalling() const {
    return NeedsPlayerVisit() && (_isTutorial || !_questSystem || !_questSystem->IsTutorialActive());
}

// The tutorial's giver may register after the others, or finish his last quest: whoever else has work then stops or
// starts calling.
void QuestContainerModule::OnTutorialStateChanged() {
    if (_isTutorial || HasActiveQuest()) return;
    if (IsCalling()) {
        CreateQuestHint();
        PlayZoneFxIfDue();
    } else {
        ReleaseQuestHint();
        StopZoneFx();
    }
}

bool QuestContainerModule::HasActiveQuest() const {
    return std::ranges::any_of(_quests, [](const Ref<Quest>& quest) { return quest && quest->IsActive(); });
}

void QuestContainerModule::OnAgentInArea(DistanceCheckAgent&, DistanceCheckArea&) {
    _isPlayerInArea = true;
    OfferToPlayer();
}

// The area tells only of arrivals. A player who walked in while the bubble spoke, or while another quest ran, or who
// stands here as this giver's quest is done, would otherwise have to step out and back in to hear the next one.
// The giver's badge hangs over the giver, where the bubble does too: while the giver speaks, from as far off as the
// area reaches, the badge gives way to the bubble rather than covering its words.
void QuestContainerModule::Update() {
    if (IsOfferWaiting()) OfferToPlayer();
    if (_questHintTarget) {
        const Ref<SceneObject> speaker = _speechBubbleService->Speaker();
        _questHintTarget->GiveWay(speaker && _actor && speaker->IsChildOf(_actor->Owner()));
    }
}

bool QuestContainerModule::IsOfferWaiting() const {
    if (!_isPlayerInArea || !_questSystem || _isShowingCompletionDialog) return false;
    if (_questSystem->CurrentQuest() || _speechBubbleService->IsAnimating()) return false;
    return HasAvailableQuests() || IsCompletionDialogDue();
}

void QuestContainerModule::OfferToPlayer() {
    if (!_questSystem) return;
    if (IsCompletionDialogDue()) {
        ShowCompletionDialog();
    } else {
        _questSystem->ShowQuestDialogFor(*this);
    }
}

void QuestContainerModule::ShowCompletionDialog() {
    // While the bubble is busy nothing is said, so nothing is saved: the player hears it on the next visit. It is kept
    // as said only once it has played to its end: the boss's nag or praise takes the one bubble from any speaker, and
    // a farewell cut off in its first words is offered again when the bubble is free.
    const Ref<Self> self(this);
    const bool shown = _questSystem->ShowCompletionBubbleFor(
        *this, _completionDialogText,
        [self] {
            if (self) self->_isShowingCompletionDialog = false;
        },
        [self] {
            if (self) self->_saveService->MarkQuestComplete(self->_containerId, std::string(CompletionDialogSaveKey));
        });
    if (!shown) return;
    _isShowingCompletionDialog = true;
    ReleaseQuestHint();
    OnCompleteHint();
    StopZoneFx();
}

void QuestContainerModule::OnAgentLeaveArea(DistanceCheckAgent&, DistanceCheckArea&) {
    _isPlayerInArea = false;
    const Ref<StateMachineModule> states = _actor ? _actor->TryGetModule<StateMachineModule>() : nullptr;
    if (!states || !states->IsCurrentStateHighPriority()) _speechBubbleService->Hide();
    if (!_speechBubbleService->IsAnimating()) PlayZoneFxIfDue();
}

void QuestContainerModule::OnQuestBubbleStarted(IQuestContainer& container) {
    if (IsMine(container)) StopZoneFx();
}

void QuestContainerModule::OnQuestLaunchedFor(IQuestContainer& container) {
    if (!IsMine(container)) return;
    ReleaseQuestHint();
    OnCompleteHint();
    StopZoneFx();
}

void QuestContainerModule::OnQuestCompletedFor(IQuestContainer& container) {
    if (!IsMine(container)) return;
    if (IsCalling()) CreateQuestHint();
    PlayZoneFxIfDue();
    if (_questSystem) _questSystem->NotifyQuestContainerAvailability(this);
}

void QuestContainerModule::CreateQuestHint() {
    ReleaseQuestHint();
    _questHintTarget =
        _hintTargeter->CreateHintFor({*this, _hintPoint, {0, 0.3f, 0}, std::nullopt}, true, HintType::Quest);
    if (_questHintTarget) _questHintTarget->OnUntarget.Add(this, &Self::OnHintUntargeted);
}

void QuestContainerModule::ReleaseQuestHint() {
    _hintTargeter->ReleaseHint(Ref<IHintableTarget>(*this));
    if (_questHintTarget) _questHintTarget->OnUntarget.Remove(this, &Self::OnHintUntargeted);
    _questHintTarget = nullptr;
}

void QuestContainerModule::OnHintUntargeted() {
    if (_questHintTarget) _questHintTarget->OnUntarget.Remove(this, &Self::OnHintUntargeted);
    _questHintTarget = nullptr;
}

void QuestContainerModule::PlayZoneFxIfDue() {
    if (_questZoneFx && IsCalling() && !HasActiveQuest()) _questZoneFx->Play();
}

void QuestContainerModule::StopZoneFx() {
    if (_questZoneFx) _questZoneFx->Stop();
}

void QuestContainerModule::DebugCompleteAllQuests() {
    if (_questSystem) {
        _questSystem->SetCurrentQuestContainer(*this);
        _questSystem->OnQuestLaunchedFor(*this);
    }
    for (const Ref<Quest>& quest : _quests) quest->DebugForceComplete();
    _saveService->MarkQuestComplete(_containerId, std::string(CompletionDialogSaveKey));
    if (_questSystem) _questSystem->OnQuestCompletedFor(*this);
    StopZoneFx();
    ReleaseQuestHint();
    _incomeLogic->RegisterAllIncomes();
}

}  // namespace fernwick
