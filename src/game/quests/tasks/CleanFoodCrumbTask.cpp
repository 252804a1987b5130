/*
 * Scatters pooled crumbs round a spawn point, registers them with a crumble point created on the
 * spot, and completes when that point reports its hint complete. Starting or showing the task
 * completes at once if the point is already cleared; otherwise it asks for a hint and listens.
 * Hiding, releasing and completing all take the hint and the listener down together.
 */
#include "game/quests/tasks/CleanFoodCrumbTask.h"

#include "engine/base/Random.h"
#include "game/core/enums/BitFlags.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/guests/eating/ActorFoodCrumblePoint.h"
#include "game/painting/vacuum/VacuumableObject.h"

namespace fernwick {

using Self = CleanFoodCrumbTask;

void CleanFoodCrumbTask::Describe(Schema<CleanFoodCrumbTask>& schema) {
    schema.Extends<QuestTask>()
        .Field("fallbackSpawnPoint", &Self::_fallbackSpawnPoint)
        .Required("fallbackCrumbType", &Self::_fallbackCrumbType)
        .Field("fallbackCrumbCount", &Self::_fallbackCrumbCount);
}

void CleanFoodCrumbTask::Inject(Container& services) {
    QuestTask::Inject(services);
    services.Fill(_pickupPooling);
}

void CleanFoodCrumbTask::InitializeTask() {
    ForceSpawnCrumbs();
    _targetCrumblePoint->Owner().SetActive(true);
}

void CleanFoodCrumbTask::ActivateTask() {
    // The heap is made on demand here, since the lines below need a point to test and to mark.
    if (!_targetCrumblePoint) InitializeTask();
    if (_targetCrumblePoint->IsCleared()) {
        CompleteTask();
        return;
    }
    CreateHintTargetFor();
}

void CleanFoodCrumbTask::ForceSpawnCrumbs() {
    SceneObject* spawnPoint = _fallbackSpawnPoint.Get();
    if (!spawnPoint) {
        Log::Warning("[CleanFoodCrumbTask] No fallback spawn point assigned; spawning crumbs at task transform.");
        spawnPoint = &Owner();
    }
    SceneObject& pointObject = SceneObject::Create("ForcedFoodCrumblePoint");
    pointObject.SetParent(spawnPoint, Keep::WorldPose);
    pointObject.SetPosition(spawnPoint->Position());
    pointObject.SetRotation(spawnPoint->Rotation());
    ActorFoodCrumblePoint& point = pointObject.AddComponent<ActorFoodCrumblePoint>();

    BitFlags crumbs;
    // The listed types merge into one mask for the pool, so a type listed twice changes nothing.
    for (const PickupTypes type : _fallbackCrumbType) crumbs |= BitFlags(type.Value(), false);
    point.BeginSpawning();
    for (int i = 0; i < _fallbackCrumbCount; ++i) {
        const Ref<PickupPoolingItem> crumb = _pickupPooling->TryGetRandom(crumbs, true);
        // A draw that yields nothing is skipped, not retried: a count of 3 with one miss leaves 2
        // crumbs.
        if (!crumb) continue;
        // Spreads the crumbs within 0.1 of the spawn point without changing their height: a draw
        // of (0.6, -0.8) becomes an offset of (0.06, 0, -0.08).
        const Vec2 spread = Random::InsideUnitCircle() * 0.1f;
        crumb->Owner().SetPosition(spawnPoint->Position() + Vec3(spread.x, 0, spread.y));
        crumb->Owner().SetRotation(Random::Rotation());
        if (const Ref<VacuumableObject> vacuumable = crumb->GetComponent<VacuumableObject>())
            point.RegisterCrumb(vacuumable);
    }
    point.EndSpawning();
    _targetCrumblePoint = point;
}

void CleanFoodCrumbTask::CreateHintTargetFor() {
    // Dropping the earlier hint first keeps a start followed by a show from adding the listener
    // twice.
    ReleaseHintable();
    RequestHint(*_targetCrumblePoint, {0, 0.3f, 0}, false);
    _targetCrumblePoint->OnCompleteHint.Add(this, &Self::OnHintableTargetComplete);
    _isHinted = true;
}

void CleanFoodCrumbTask::ReleaseHintable() {
    // The flag is cleared on the way in, so a second call, such as a release after completion,
    // returns at once.
    if (!std::exchange(_isHinted, false) || !_targetCrumblePoint) return;
    _targetCrumblePoint->OnCompleteHint.Remove(this, &Self::OnHintableTargetComplete);
    ReleaseHint(Ref<IHintableTarget>(*_targetCrumblePoint));
}

void CleanFoodCrumbTask::CompleteTask() {
    RaiseCompleted();
    ReleaseHintable();
}

}  // namespace fernwick
