/*
 * Keeps one marker for each remembered pickup and drops it after enough rest. The hand's grab and
 * ungrab events, and other callers of the Force methods, add markers and switch them to released.
 * Update alone runs the countdown, and the queries only read the list.
 */
#include "game/grab/hand/GrabHistory.h"

#include "game/core/speed/Speedometer.h"

namespace fernwick {

namespace {

constexpr float RestSpeed = 0.01f;

bool IsAtRest(const Pickup& pickup) {
    const Ref<Speedometer> speedometer = pickup.GetSpeedometer();
    // An item without a speedometer counts as at rest, so its marker can still run out.
    return !speedometer || speedometer->WorldLinearSpeed() <= RestSpeed;
}

}  // namespace

void GrabHistory::Describe(Schema<GrabHistory>& schema) {
    schema.Field("clearGrabbedMarkerDelay", &GrabHistory::_clearGrabbedMarkerDelay);
}

void GrabHistory::OnEnable() {
    ListenWhileEnabled(_handsGrabber, &HandsGrabber::OnEndGrab, &GrabHistory::OnGrabbed);
    ListenWhileEnabled(_handsGrabber, &HandsGrabber::OnEndUngrab, &GrabHistory::OnReleased);
}

void GrabHistory::Update() {
    // Markers of destroyed pickups go first, since the code below dereferences the pickup.
    std::erase_if(_grabbedMarkerDatas, [](const GrabbedMarkerData& marker) { return !marker.pickup; });

    bool anyReleased = false;
    for (GrabbedMarkerData& marker : _grabbedMarkerDatas) {
        if (marker.isGrabbed) continue;
        anyReleased = true;
        // Movement pauses the countdown but does not refill it: with a delay of 3 s, 2 s of rest,
        // a roll and 1 s more of rest use it up.
        if (IsAtRest(*marker.pickup)) marker.grabbedDelay -= Time::DeltaTime();
    }
    if (!anyReleased) return;
    std::erase_if(_grabbedMarkerDatas, [](const GrabbedMarkerData& marker) {
        return marker.grabbedDelay <= 0 || !marker.pickup->Owner().IsActiveSelf();
    });
}

GrabHistory::GrabbedMarkerData* GrabHistory::MarkerOf(const Pickup& pickup) {
    for (GrabbedMarkerData& marker : _grabbedMarkerDatas) {
        if (marker.pickup == &pickup) return &marker;
    }
    return nullptr;
}

const GrabHistory::GrabbedMarkerData* GrabHistory::MarkerOf(const PhysicsBody* body) const {
    for (const GrabbedMarkerData& marker : _grabbedMarkerDatas) {
        // A null body matches nothing; otherwise it would match a pickup that has no body.
        if (body && marker.pickup && marker.pickup->Body() == body) return &marker;
    }
    return nullptr;
}

bool GrabHistory::IsPickupInGrabHistory(const Pickup* pickup) const {
    return pickup && std::ranges::any_of(_grabbedMarkerDatas,
                                         [=](const GrabbedMarkerData& marker) { return marker.pickup == pickup; });
}

bool GrabHistory::IsPlayerGrabbed(const PhysicsBody* body) const {
    const GrabbedMarkerData* marker = MarkerOf(body);
    return marker && marker->playerOrigin;
}

void GrabHistory::ForceAddToHistory(Pickup& pickup, bool playerOrigin) {
    GrabbedMarkerData* marker = MarkerOf(pickup);
    // A pickup grabbed again reuses its marker, so the delay is refilled and the new origin
    // replaces the earlier one.
    if (!marker) marker = &_grabbedMarkerDatas.emplace_back();
    *marker = {pickup, _clearGrabbedMarkerDelay, true, playerOrigin};
}

void GrabHistory::ForceSetUngrabbedInHistory(const Pickup& pickup) {
    GrabbedMarkerData* marker = MarkerOf(pickup);
    if (!marker || pickup.CheckIsGrabbed()) return;
    marker->isGrabbed = false;
    marker->grabbedDelay = _clearGrabbedMarkerDelay;
}

void GrabHistory::ForceRemoveFromHistory(const Pickup& pickup) {
    std::erase_if(_grabbedMarkerDatas, [&](const GrabbedMarkerData& marker) { return marker.pickup == &pickup; });
}

}  // namespace fernwick
