/*
 * Decides when an object sleeps and wakes, from two sources: presence areas that reach its own
 * agent, which are counted, and the zones the player's agent walks through. Arrivals go through
 * ActivateByNearbyPlayer, which wakes it and calls off pending sleeps. Departures go through
 * DeactivateObject, which starts SleepRoutine, and that ends in Deactivate. ActivateObject and
 * Deactivate are the two places that switch _isActive, and each does the switching at once.
 */
#include "game/spatial/activity/ObjectActivityController.h"

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/renderers/LodGroup.h"

namespace fernwick {
namespace {

/// A part below with a controller of its own is that one's.
template <class Body>
bool IsOwnedBy(const Body& body, const ObjectActivityController& controller) {
    return &body.Owner() == &controller.Owner() || !body.template GetComponent<ObjectActivityController>();
}

}  // namespace

void ObjectActivityController::Describe(Schema<ObjectActivityController>& schema) {
    using Self = ObjectActivityController;
    schema.Extends<ActivityControllerBase>()
        .Field("startDeactivateDelay", &Self::_startDeactivateDelay)
        .Field("deactivateObjectDelay", &Self::_deactivateObjectDelay)
        .Field("isCatPresensDependent", &Self::_isCatPresensDependent)
        .Field("isStayActivatedOnStart", &Self::_isStayActivatedOnStart)
        .Field("useCatPrepareArea", &Self::_useCatPrepareArea)
        .Field("isCatPresensDependentByArea", &Self::_isCatPresensDependentByArea)
        .Field("activeAreas", &Self::_activeAreas)
        .Field("dependentByCurrentArea", &Self::_dependentByCurrentArea)
        .Field("associatedHandlersToExcept", &Self::_associatedHandlersToExcept);
}

template <class Body>
std::vector<Ref<Body>> ObjectActivityController::OwnBodies() const {
    std::vector<Ref<Body>> bodies = GetComponentsInChildren<Body>();
    std::erase_if(bodies, [this](const Body* body) { return !IsOwnedBy(*body, *this); });
    return bodies;
}

void ObjectActivityController::Awake() {
    _lodGroup = GetComponent<LodGroup>();
    _distanceCheckAgent = GetComponent<DistanceCheckAgent>();
    _articulationBodies = OwnBodies<ArticulationBody>();
    _rigidbodies = OwnBodies<RigidBody>();
    // Bodies that are kinematic from the outset are left out, because waking would make them
    // dynamic.
    std::erase_if(_rigidbodies, [](const RigidBody* body) { return body->IsKinematic(); });
    GatherPartners(_associatedHandlersToExcept);
}

void ObjectActivityController::RefreshRigidbodies() {
    // In the room that the list has: a served drink refreshes it each time it is put on a tray.
    _rigidbodies.clear();
    for (RigidBody* body : FoundInChildren<RigidBody>(*this, Inactive::Skip)) {
        // No kinematic filter here: while the object sleeps its own bodies are kinematic, and a
        // filter would lose them.
        if (IsOwnedBy(*body, *this)) _rigidbodies.push_back(body);
    }
}

void ObjectActivityController::OnEnable() {
    // Nothing else would wake one that the player's presence does not, so it wakes as it was when switched off.
    if (std::exchange(_wakeOnEnable, false)) ActivateObject();
    RestartRoutine(_startUpWait, StartUpRoutine());
    if (_isCatPresensDependentByArea) _playerDistanceCheckAgent = DistanceCheckAgent::OfPlayer();
    if (_playerDistanceCheckAgent) {
        _playerDistanceCheckAgent->OnAgentInArea.Add(this, &ObjectActivityController::OnPlayerEnterArea);
        _playerDistanceCheckAgent->OnAgentLeaveArea.Add(this, &ObjectActivityController::OnPlayerLeaveArea);
    }
    if (_distanceCheckAgent) {
        _distanceCheckAgent->OnAgentInArea.Add(this, &ObjectActivityController::CheckSelfInArea);
        _distanceCheckAgent->OnAgentLeaveArea.Add(this, &ObjectActivityController::CheckSelfLeaveArea);
    }
}

void ObjectActivityController::OnDisable() {
    for (DistanceCheckAgent* agent : {_playerDistanceCheckAgent, _distanceCheckAgent}) {
        if (!agent) continue;
        agent->OnAgentInArea.RemoveAll(this);
        agent->OnAgentLeaveArea.RemoveAll(this);
    }
    // With the listeners gone no leave is heard, and a count left over would keep the next arrival
    // from being the first.
    _presenceZonesCount = 0;
    // Must be read before Deactivate, which clears _isActive.
    _wakeOnEnable = _isActive && !_isCatPresensDependent && !_isCatPresensDependentByArea;
    Deactivate();
}

Routine ObjectActivityController::StartUpRoutine() {
    if (_startDeactivateDelay > 0) co_await Seconds(_startDeactivateDelay);
    // An arrival stops this routine outright. The flag is tested as well because SetIsCatNearby
    // sets it without stopping anything.
    if (_isCatPresensDependent && !_isStayActivatedOnStart && !_isCatNearby) DeactivateObject(true, false);
    if (_startDeactivateDelay <= 0) co_await NextFrame();
}

void ObjectActivityController::ActivateObject() {
    // Only the sleep sequence is stopped. The wait after start-up runs on and can still put the
    // object to sleep, unless DisableDeactivationCoroutines is called too.
    _sleepSequence.Stop();
    WakeBodiesAndPartners();
    if (_lodGroup) _lodGroup->ForceLevel(0);
    _isActive = true;
}

void ObjectActivityController::DeactivateObject(bool isFirstRun, bool force) {
    if (!force && !(Owner().IsActive() && _isCatPresensDependent)) return;
    // Only a forced call gets here with the object switched off; it then sleeps at once, without
    // blockers or rest.
    if (!Owner().IsActive()) return Deactivate();

    // The delay runs alongside the other waits, not after them. Asked at 100 with a delay of 5, an
    // object at rest by 103 sleeps at 105, and one at rest by 108 sleeps at 108.
    _deactivateDelayEndTime = isFirstRun || force ? 0 : Time::Now() + _deactivateObjectDelay;
    RestartRoutine(_sleepSequence, SleepRoutine(isFirstRun));
}

Routine ObjectActivityController::SleepRoutine(bool isFirstRun) {
    // Squared like the speed limit, so links may still turn at up to 0.1.
    constexpr float MIN_SLEEP_ANG_THRESHOLD_SQR = 0.01f;
    _isCatNearby = false;
    if (!isFirstRun) {
        co_await WaitUntilReadyToSleep(MIN_SLEEP_ANG_THRESHOLD_SQR);
        // The end time is read anew at each check, which lets ClearDeactivationDelayState cut the
        // wait short.
        co_await Until([this] { return Time::Now() >= _deactivateDelayEndTime; });
    }
    Deactivate();
}

void ObjectActivityController::Deactivate() {
    // When the call comes from outside, a sequence still waiting would otherwise run on and put
    // the object to sleep a second time.
    _sleepSequence.Stop();
    SleepPartnersAndBodies();
    if (_lodGroup) _lodGroup->ForceLevel(LodGroup::Automatic);
    _isCatNearby = false;
    _isActive = false;
}

void ObjectActivityController::ActivateByNearbyPlayer() {
    // Asked before the routines are stopped, because for an object with links the answer depends
    // on whether one is pending.
    if (CanWakeByPresence()) ActivateObject();
    DisableDeactivationCoroutines();
}

void ObjectActivityController::SetNearby() {
    if (!_isCatPresensDependent) return;
    // At least one, so that the next leave can bring the count to zero and start a sleep; from
    // zero a leave has no effect. A count of two stays two.
    _presenceZonesCount = Max(_presenceZonesCount, 1);
    _isCatNearby = true;
    DisableDeactivationCoroutines();
}

bool ObjectActivityController::WakesIt(const DistanceCheckArea& area) const {
    // Just one kind of area is counted, the same for arrivals and leaves, so that the two balance.
    const AreaFunction wakeFunction =
        _useCatPrepareArea ? AreaFunction::ActivityPrepareToPresenceArea : AreaFunction::ActivityPresenceArea;
    return _isCatPresensDependent && Owner().IsActive() && area.Function() == wakeFunction;
}

void ObjectActivityController::CheckSelfInArea(DistanceCheckArea& area) {
    // Areas may overlap. Entering A wakes it (count 1), entering B only counts (2), leaving A
    // leaves 1, and leaving B gives 0 and asks for sleep.
    if (!WakesIt(area) || !CountPresence()) return;
    _isCatNearby = true;
    ActivateByNearbyPlayer();
}

// A leave is counted while it sleeps too, or the next arrival would not be the first and would not wake it.
void ObjectActivityController::CheckSelfLeaveArea(DistanceCheckArea& area) {
    if (!WakesIt(area) || !UncountPresence()) return;
    _isCatNearby = false;
    if (_isActive && !(_isCatPresensDependentByArea && IsInActiveArea(_distanceCheckAgent))) DeactivateByNearbyPlayer();
}

void ObjectActivityController::OnPlayerEnterArea(DistanceCheckArea& area) {
    if (Owner().IsActive() && IsActiveArea(area.ZoneType())) ActivateByNearbyPlayer();
}

void ObjectActivityController::OnPlayerLeaveArea(DistanceCheckArea& area) {
    // A presence area outranks the zones: while one holds the object, the player's leaving a zone
    // is ignored.
    if (!_isActive || _isCatNearby || !IsActiveArea(area.ZoneType())) return;
    // The zones may overlap or adjoin, so the player may still be in another one that keeps it
    // awake.
    if (!IsInActiveArea(_playerDistanceCheckAgent)) DeactivateByNearbyPlayer();
}

std::vector<AreaZoneType> ObjectActivityController::GetActiveAreas() const {
    // Built anew at each call, since the zones in which the object lies can change as it moves. A
    // zone may appear twice, which does not matter to the membership tests below.
    std::vector<AreaZoneType> zones = _activeAreas;
    if (_dependentByCurrentArea && _distanceCheckAgent) {
        std::ranges::copy(_distanceCheckAgent->PlayAreaTypes(), std::back_inserter(zones));
    }
    return zones;
}

bool ObjectActivityController::IsActiveArea(AreaZoneType zone) const {
    return std::ranges::count(GetActiveAreas(), zone) > 0;
}

bool ObjectActivityController::IsInActiveArea(const DistanceCheckAgent* agent) const {
    // Without an agent the answer is no, so a missing one does not keep the object awake.
    return agent && std::ranges::any_of(GetActiveAreas(), [&](AreaZoneType zone) { return agent->IsInArea(zone); });
}

}  // namespace fernwick
