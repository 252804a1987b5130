/*
 * Switches the boss's grips off while the tutorial is active and on again when it is over. Start
 * listens for completed quests and sets the first state, and ApplyLock works the state out afresh
 * from IsLocked at each call, so calling it again does no harm.
 */
#include "game/boss/grip/BossGripLockModule.h"

#include "game/actors/body/carry/ActorBonePickableAdapter.h"
#include "game/actors/framework/Actor.h"
#include "game/quests/core/QuestSystem.h"

namespace fernwick {

using Self = BossGripLockModule;

void BossGripLockModule::Describe(Schema<BossGripLockModule>& schema) {
    schema.Extends<ActorModule>().Required("grips", &Self::_grips).Method("FindGrips", &Self::FindGrips);
}

void BossGripLockModule::Inject(Container& services) {
    services.Fill(_actor);
    // May come back null, and then IsLocked is false and the grips stay on.
    _questSystem = services.TryResolve<QuestSystem>();
}

void BossGripLockModule::FindGrips() {
    // Emptied first, so that running it again does not list a grip twice.
    _grips.clear();
    for (ActorBonePickableAdapter* grip :
         _actor->Owner().GetComponentsInChildren<ActorBonePickableAdapter>(Inactive::Include)) {
        _grips.emplace_back(*grip);
    }
}

void BossGripLockModule::Start() {
    if (_questSystem) {
        _questSystem->OnQuestCompletedFor.Add(this, &Self::OnQuestCompletedFor);
        _isSubscribed = true;
    }
    ApplyLock();
}

void BossGripLockModule::OnDestroy() {
    if (_isSubscribed && _questSystem) _questSystem->OnQuestCompletedFor.Remove(this, &Self::OnQuestCompletedFor);
}

bool BossGripLockModule::IsLocked() const {
    // The actor's type is checked too, so on any other actor this module leaves the grips enabled.
    return _questSystem && _questSystem->IsTutorialActive() && _actor->ActorType() == ActorType::Boss;
}

void BossGripLockModule::ApplyLock() {
    const bool locked = IsLocked();
    for (const Ref<ActorBonePickableAdapter>& grip : _grips) {
        if (grip) grip->SetEnabled(!locked);
    }
}

// The tutorial's flag is set before its giver is reported done, so the grips are freed here.
void BossGripLockModule::OnQuestCompletedFor(IQuestContainer& container) {
    // Other quest givers do not touch the grips.
    if (container.IsTutorial()) ApplyLock();
}

}  // namespace fernwick
