/*
 * Puts an object's bodies and partners to sleep while the player is away and wakes them when the
 * player's zone reaches it. Area events from the distance agent drive this, and presence is
 * counted by the base class. A routine started on each enable covers an object that no zone has
 * reached. Sleep runs in a routine of its own, which waking stops.
 */
#include "game/spatial/activity/ActivityController.h"

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/RigidBody.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

void ActivityController::Describe(Schema<ActivityController>& schema) {
    schema.Extends<ActivityControllerBase>()
        .Required("playerZoneType", &ActivityController::_playerZoneType)
        .Field("isMustBeDeactivatedOnStart", &ActivityController::_isMustBeDeactivatedOnStart)
        .Field("rigidbodies", &ActivityController::_rigidbodies);
}

void ActivityController::Awake() {
    _distanceCheckAgent = GetComponent<DistanceCheckAgent>();
    _articulationBodies = GetComponentsInChildren<ArticulationBody>();
    // Drops a link when exactly one of the two holds. What stays is a root that has its own
    // `ObjectActivityController`, or an inner link without one.
    std::erase_if(_articulationBodies, [](const ArticulationBody* link) {
        return link->IsRoot() != static_cast<bool>(link->GetComponent<ObjectActivityController>());
    });
    GatherPartners();
}

void ActivityController::OnEnable() {
    RestartRoutine(_startUpWait, StartUpRoutine());
    _distanceCheckAgent->OnAgentInArea.Add(this, &ActivityController::CheckInPlayerArea);
    _distanceCheckAgent->OnAgentLeaveArea.Add(this, &ActivityController::CheckLeavePlayerArea);
}

void ActivityController::OnDisable() {
    // While set, the flag keeps the start-up routine from putting the object to sleep. Clearing it
    // limits that to the first time the object is enabled.
    _isMustBeDeactivatedOnStart = false;
    _distanceCheckAgent->OnAgentInArea.RemoveAll(this);
    _distanceCheckAgent->OnAgentLeaveArea.RemoveAll(this);
}

Routine ActivityController::StartUpRoutine() {
    constexpr float Wait = 3;
    co_await Seconds(Wait);
    // Passing true for the first run skips the wait for readiness, so the object sleeps at once.
    if (!_isMustBeDeactivatedOnStart && !_isPlayerNearby) DeactivateObject(true, false);
}

void ActivityController::CheckInPlayerArea(DistanceCheckArea& area) {
    // The zone type is tested first, so areas of other kinds never touch the presence count.
    if (area.ZoneType() != _playerZoneType || !CountPresence()) return;
    _isPlayerNearby = true;
    if (CanWakeByPresence()) ActivateObject();
    DisableDeactivationCoroutines();
}

void ActivityController::CheckLeavePlayerArea(DistanceCheckArea& area) {
    if (area.ZoneType() != _playerZoneType || !UncountPresence()) return;
    _isPlayerNearby = false;
    if (_isActive) DeactivateObject(false, false);
}

void ActivityController::ActivateObject() {
    // A sleep still waiting for its moment would otherwise put the object back to sleep after this
    // wake.
    _sleepSequence.Stop();
    WakeBodiesAndPartners();
    _isActive = true;
}

void ActivityController::DeactivateObject(bool isFirstRun, bool force) {
    // The routine is used only while the object is active. An inactive one sleeps directly if
    // forced, and is otherwise left as it is.
    if (Owner().IsActive()) {
        RestartRoutine(_sleepSequence, SleepRoutine(isFirstRun));
    } else if (force) {
        Sleep();
    }
}

Routine ActivityController::SleepRoutine(bool isFirstRun) {
    _isPlayerNearby = false;
    if (!isFirstRun) co_await WaitUntilReadyToSleep(Infinity);
    Sleep();
}

void ActivityController::Sleep() {
    SleepPartnersAndBodies();
    _isActive = false;
}

}  // namespace fernwick
