/*
 * Gives the kinds of task their shared ground: state flags, a search for pickups and the markers
 * that hint at targets. RaiseCompleted only reports; the quest sets the completed flag in answer,
 * and only while it runs. A kind that asks for markers also has to release them through the
 * helpers here.
 */
#include "game/quests/core/QuestTask.h"

#include "game/grab/pickups/Pickup.h"
#include "game/grab/pickups/PickupsRegistry.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/quests/core/Quest.h"

namespace fernwick {

void QuestTaskData::Describe(Schema<QuestTaskData>& schema) {
    schema.Field("taskDescription", &QuestTaskData::TaskDescription)
        .Field("subTaskCount", &QuestTaskData::SubTaskCount);
}

void QuestTask::Describe(Schema<QuestTask>& schema) {
    schema.Field("taskData", &QuestTask::_taskData)
        .Field("isBoundary", &QuestTask::_isBoundary)
        .AfterRead(&QuestTask::CheckPlace);
}

// A quest takes its tasks from the objects right below it; a task anywhere else would never run.
void QuestTask::CheckPlace() {
    const SceneObject* above = Owner().Parent();
    if (!above || !above->GetComponent<Quest>())
        throw std::invalid_argument("a task must be on an object below a quest");
}

void QuestTask::Inject(Container& services) { services.Fill(_hintTargeter, _pickupsRegistry); }

void QuestTask::SetStarted(bool started) {
    const bool turnedOn = started && !_isStarted;
    _isStarted = started;
    // Raised with the flag already set, and only on the turn from off to on; a second
    // SetStarted(true) is silent.
    if (turnedOn) OnStarted(*this);
}

void QuestTask::ResetFlags() {
    _isCompleted = false;
    _isStarted = false;
    _isHided = false;
}

bool QuestTask::MatchesSelectedType(std::span<const PickupTypes> selectedTypes, PickupTypes pickupType) {
    return selectedTypes.empty() || std::ranges::count(selectedTypes, pickupType) > 0;
}

void QuestTask::FindPickupsByType(std::span<const PickupTypes> selectedTypes, std::vector<Ref<Pickup>>& results,
                                  std::optional<Vec3> nearestTo) const {
    results.clear();
    for (const Ref<Pickup>& pickup : _pickupsRegistry->Pickups()) {
        if (!pickup || pickup->IsPoolInstantiated() || !MatchesSelectedType(selectedTypes, pickup->PickupType()))
            continue;
        results.push_back(pickup);
        // Without a place the search ends at the fifth match; with one it must see all pickups
        // before it can tell the nearest.
        if (!nearestTo && static_cast<int>(results.size()) >= MaxTypeModeHintTargets) return;
    }
    if (!nearestTo) return;
    // Squared distances sort alike and save a root; pickups equally far keep the registry's order.
    // Of 8 matches the nearest 5 remain.
    std::ranges::stable_sort(results, {}, [&](const Ref<Pickup>& pickup) {
        return DistanceSquared(pickup->Owner().Position(), *nearestTo);
    });
    if (std::ssize(results) > MaxTypeModeHintTargets) results.resize(MaxTypeModeHintTargets);
}

Ref<HintTarget> QuestTask::RequestHint(IHintableTarget& target, Vec3 offset, bool followPosition) const {
    const Ref<HintTarget> marker =
        _hintTargeter->CreateHintFor({target, nullptr, offset, std::nullopt}, followPosition, HintType::Task);
    if (marker) marker->UpdateProgress(1);
    return marker;
}

void QuestTask::ReleaseHint(const Ref<IHintableTarget>& target) const {
    if (target) _hintTargeter->ReleaseHint(target);
}

Ref<HintTarget> QuestTask::MoveHint(Ref<IHintableTarget>& hinted, IHintableTarget* target, Vec3 offset,
                                    bool followPosition) const {
    // The new target is stored and the old marker released before another is asked for, so moving
    // to the same target asks for a fresh one. With a null target only the release is left, and
    // hinted ends up null.
    ReleaseHint(std::exchange(hinted, target));
    return target ? RequestHint(*target, offset, followPosition) : nullptr;
}

void QuestTask::ReleaseHints(std::vector<Ref<IHintableTarget>>& targets) const {
    for (const Ref<IHintableTarget>& target : targets) ReleaseHint(target);
    targets.clear();
}

}  // namespace fernwick
