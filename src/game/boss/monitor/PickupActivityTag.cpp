/*
 * Turns a grab of the pickup found by GetComponentInParent into a reset of the idle timer. Start
 * listens to that pickup and OnDestroy leaves it; without a pickup or a monitor the tag does
 * nothing.
 */
#include "game/boss/monitor/PickupActivityTag.h"

#include "game/boss/monitor/PlayerActivityMonitor.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

void PickupActivityTag::Inject(Container& services) { _activityMonitor = services.TryResolve<PlayerActivityMonitor>(); }

void PickupActivityTag::Start() {
    _pickup = GetComponentInParent<Pickup>();
    if (_pickup) _pickup->OnGrabbed.Add(this, &PickupActivityTag::OnGrabbed);
}

void PickupActivityTag::OnDestroy() {
    if (_pickup) _pickup->OnGrabbed.RemoveAll(this);
}

void PickupActivityTag::OnGrabbed(GripBase&, HandType) {
    if (_activityMonitor) _activityMonitor->ResetIdleTimer();
}

}  // namespace fernwick
