/*
 * Completes when a wanted pickup is grabbed. Registration finds the pickups once and may hide
 * them, InitializeTask brings them back, and StartTask either completes at once or puts up hints
 * and listeners. Grabs arrive by two routes: from each found pickup directly, and from the pickups
 * logic for others of the same types. Release listeners outlive completion, so that letting go can
 * undo it.
 */
#include "game/quests/tasks/GrabPickupTask.h"

#include "game/core/utilities/HierarchyUtilities.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pickups/PickupsLogic.h"
#include "game/quests/tags/HintableTag.h"

namespace fernwick {
namespace {

const TypeReference PickupTagScan[] = {{&TypeOf<PickupHintableTag>()}};

}  // namespace

using Self = GrabPickupTask;

void GrabPickupTask::Describe(Schema<GrabPickupTask>& schema) {
    schema.Extends<QuestTask>()
        .Field("pickupTypes", &Self::_pickupTypes)
        .Field("findInactiveSurfaces", &Self::_findInactiveSurfaces)
        .Field("fixedComplete", &Self::_fixedComplete)
        .Field("deactivatePickupsOnRegister", &Self::_deactivatePickupsOnRegister);
}

void GrabPickupTask::Inject(Container& services) {
    QuestTask::Inject(services);
    services.Fill(_pickupsLogic);
}

void GrabPickupTask::OnRegisterQuest(bool) {
    // Found once: pickups that this hid are not there to be found again.
    if (!std::exchange(_isDiscovered, true)) Discover();
    if (!_deactivatePickupsOnRegister) return;
    // Done whether or not the task is already completed, as the flag passed in is not looked at.
    for (const Ref<Pickup>& pickup : usefullPickups) {
        if (pickup) pickup->Owner().SetActive(false);
    }
}

void GrabPickupTask::Discover() {
    usefullHintTargets.clear();
    usefullPickups.clear();
    // The search by type serves when types are chosen and hidden objects are not wanted; every
    // other case scans by tag and filters by type afterwards.
    if (!_findInactiveSurfaces && HasSelectedTypes(_pickupTypes)) {
        FindPickupsByType(_pickupTypes, usefullPickups);
        // Here the pickup itself carries the hint, while in the tag scan its tag component does.
        // Both lists grow in step.
        for (const Ref<Pickup>& pickup : usefullPickups) usefullHintTargets.emplace_back(*pickup);
        return;
    }
    for (const Ref<SceneObject>& object : Utilities::FindObjectsByTag(PickupTagScan, _findInactiveSurfaces)) {
        const Ref<Pickup> pickup = object->GetComponent<Pickup>();
        // Pickups that came from a pool are left out, as are tagged objects without a Pickup.
        if (!pickup || pickup->IsPoolInstantiated() || !MatchesSelectedType(_pickupTypes, pickup->PickupType()))
            continue;
        usefullHintTargets.emplace_back(*object->GetComponent<PickupHintableTag>());
        usefullPickups.push_back(pickup);
    }
}

// Activates every found pickup, including any that were inactive before the task hid them.
void GrabPickupTask::InitializeTask() {
    for (const Ref<Pickup>& pickup : usefullPickups) {
        if (pickup) pickup->Owner().SetActive(true);
    }
}

void GrabPickupTask::StartTask() {
    // Asked first, because the listeners hear only grabs made after they are added.
    if (IsAnyFoundHeld()) {
        CompleteTask();
        return;
    }
    CreateHints();
    ListenToGrabs(true);
    ListenToReleases(true);
    ListenToHub(true);
}

void GrabPickupTask::ShowTask() {
    // Without this a second ShowTask would enter each target in _hinted twice.
    ReleaseAllHints();
    CreateHints();
    ListenToGrabs(true);
    ListenToHub(true);
}

// Release listeners are kept, so a pickup let go while the task is hidden is still noticed.
void GrabPickupTask::HideTask() {
    ReleaseAllHints();
    ListenToGrabs(false);
    ListenToHub(false);
}

void GrabPickupTask::CompleteTask() {
    // Hints and grab listeners go before the event is raised, so a further grab cannot complete
    // the task again.
    ReleaseAllHints();
    ListenToHub(false);
    ListenToGrabs(false);
    RaiseCompleted();
}

void GrabPickupTask::ReleaseTask() {
    ListenToHub(false);
    ListenToGrabs(false);
    ListenToReleases(false);
    ReleaseAllHints();
}

void GrabPickupTask::CreateHints() {
    for (const Ref<IHintableTarget>& target : usefullHintTargets) {
        if (!target) continue;
        RequestHint(*target, {0, 0.2f, 0}, true);
        _hinted.push_back(target);
    }
}

void GrabPickupTask::ReleaseAllHints() { ReleaseHints(_hinted); }

// Each is taken off before it is put on, so that no pickup ever holds one twice.
void GrabPickupTask::ListenToGrabs(bool on) {
    for (const Ref<Pickup>& pickup : usefullPickups) {
        if (!pickup) continue;
        pickup->OnGrabbed.Remove(this, &Self::OnGrabPickup);
        if (on) pickup->OnGrabbed.Add(this, &Self::OnGrabPickup);
    }
}

void GrabPickupTask::ListenToReleases(bool on) {
    for (const Ref<Pickup>& pickup : usefullPickups) {
        if (!pickup) continue;
        pickup->OnUngrabbed.Remove(this, &Self::OnUngrabPickup);
        if (on) pickup->OnUngrabbed.Add(this, &Self::OnUngrabPickup);
    }
}

void GrabPickupTask::ListenToHub(bool on) {
    // The flag makes repeated calls harmless: StartTask followed by ShowTask adds one listener,
    // and the first call with false removes it.
    if (_isSubscribedToHub == on) return;
    _isSubscribedToHub = on;
    _pickupsLogic->OnPickupGrabbed.SetListening(on, this, &Self::OnAnyPickupGrabbed);
}

void GrabPickupTask::OnUngrabPickup() {
    // With two found pickups in hand, dropping one changes nothing; dropping the second reports
    // the task as undone.
    if (!_fixedComplete && !IsAnyFoundHeld()) OnChangeCompleteStatus(*this, false);
}

void GrabPickupTask::OnAnyPickupGrabbed(Pickup& pickup) {
    if (!MatchesSelectedType(_pickupTypes, pickup.PickupType())) return;
    // Found pickups have their own grab listener, so passing over them here keeps one grab from
    // completing the task by both routes.
    if (std::ranges::count(usefullPickups, Ref<Pickup>(pickup)) > 0) return;
    CompleteTask();
}

bool GrabPickupTask::IsAnyFoundHeld() const {
    return std::ranges::any_of(usefullPickups,
                               [](const Ref<Pickup>& pickup) { return pickup && pickup->CheckIsGrabbed(); });
}

}  // namespace fernwick
