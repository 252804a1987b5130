/*
 * Flips the bin's lid and sorts what enters its trash area. While enabled it hears from the
 * distance check system about agents entering, passes over pickups that are held or not grabbable,
 * and announces the others; one that carries a TrashHintableTarget is then announced again as
 * disposed. Whether the lid is open plays no part in that.
 */
#include "game/messes/trash/TrashCan.h"

#include "game/grab/pickups/Pickup.h"
#include "game/messes/trash/TrashHintableTarget.h"
#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

namespace {
const AnimatorId Open("Open");
const AnimatorId Close("Close");
}  // namespace

using Self = TrashCan;

void TrashCan::Describe(Schema<TrashCan>& schema) {
    schema.Required("doorAnimator", &Self::_doorAnimator)
        .Required("trashArea", &Self::_trashArea)
        .Field("hintOffset", &Self::_hintOffset)
        .Method("OnButtonPressed", &Self::OnButtonPressed);
}

void TrashCan::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void TrashCan::OnEnable() {
    _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(_trashArea->InstanceId(), {this, &Self::OnAgentEnter});
}

void TrashCan::OnDisable() {
    if (!_distanceCheckSystem) return;
    _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(_trashArea->InstanceId(), {this, &Self::OnAgentEnter});
}

void TrashCan::OnButtonPressed() {
    _doorAnimator->SetTrigger(_isOpenState ? Close : Open);
    _isOpenState = !_isOpenState;
}

void TrashCan::OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    if (&area != _trashArea.Get()) return;
    const Ref<Pickup> pickup = agent.GetComponent<Pickup>();
    // Still in a hand, or already in the bin once.
    if (pickup && (!pickup->IsGrabbable() || pickup->CheckIsGrabbed())) return;
    OnAgentEnteredTrashArea(agent);
    const Ref<TrashHintableTarget> trash = agent.GetComponent<TrashHintableTarget>();
    if (!trash) return;
    OnTrashDisposed(*trash);
    // Set only after the listeners have run. From then on the check at the top turns this pickup
    // away, so coming in again doesn't count it twice.
    if (pickup) pickup->SetIsGrabbable(false);
}

}  // namespace fernwick
