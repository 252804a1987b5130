/*
 * Switches a guest's complaint activity on and off by what is around it. Tick runs as a registered
 * update but looks about only once per check interval; it asks IsDirtNear first and IsPlayerAbout
 * only if there is dirt. The answer goes into the state machine's chance override as 1 or 0, and
 * the state machine does the rest.
 */
#include "game/guests/commentary/DirtyPlaceNotice.h"

#include "engine/render/pipeline/Camera.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/guests/activities/ActorKorral.h"
#include "game/messes/dirt/Dirt.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

namespace {
constexpr float SameFloor = 1.5f;  ///< Metres up or down within which a stain is on the guest's floor.
}

void DirtyPlaceNotice::Describe(Schema<DirtyPlaceNotice>& schema) {
    schema.Field("radius", &DirtyPlaceNotice::_radius).Field("checkInterval", &DirtyPlaceNotice::_checkInterval);
}

void DirtyPlaceNotice::Inject(Container& services) {
    services.Fill(_actor, _stateMachine, _persistentUpdateService);
    _dirtsLogic = services.TryResolve<DirtsLogic>();
}

// With the countdown at 0, Tick(0) does a full check at once, so the chance is set before the
// first regular update.
void DirtyPlaceNotice::OnEnable() {
    _untilCheck = 0;
    Tick(0);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &DirtyPlaceNotice::Tick},
                                             _updateHandle, false);
}

void DirtyPlaceNotice::OnDisable() {
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void DirtyPlaceNotice::Tick(float dt) {
    _untilCheck -= dt;
    if (_untilCheck > 0) return;
    // Restarted before the early return below, so a guest without the complaint is also looked at
    // just once per interval, and is picked up if the activity is added later.
    _untilCheck = _checkInterval;
    // A guest whose evening has no complaint in it is left as it is.
    const auto& activities = _stateMachine->ActiveStates();
    if (std::ranges::none_of(activities, [](const Ref<StateBase>& state) {
            return state && state->StateID() == ActorStates::ActorComplainDirtyPlace;
        }))
        return;
    _seesDirt = IsDirtNear() && IsPlayerAbout();
    _stateMachine->StateChancesOverride()[ActorStates::ActorComplainDirtyPlace] = _seesDirt ? 1.f : 0.f;
}

// The player's agent may sit above the camera, so the search climbs from the camera through its
// parents, and the agent found is kept for later checks. An unknown player counts as absent, while
// a guest without areas of its own accepts a player anywhere.
bool DirtyPlaceNotice::IsPlayerAbout() {
    if (!_playerAgent) {
        const Ref<Camera> camera = Camera::Main();
        for (SceneObject* at = camera ? &camera->Owner() : nullptr; at && !_playerAgent; at = at->Parent())
            if (const Ref<DistanceCheckAgent> agent = at->GetComponent<DistanceCheckAgent>())
                if (agent->AgentType() == CheckAgentType::Named("Player")) _playerAgent = agent;
    }
    if (!_playerAgent) return false;
    if (!_korral) _korral = _actor->TryGetModule<ActorKorral>();
    if (!_korral || _korral->MoveableAreas().empty()) return true;
    return std::ranges::any_of(_korral->MoveableAreas(),
                               [&](AreaZoneType area) { return _playerAgent->IsInArea(area); });
}

// Height and floor distance are tested apart. With a radius of 4, a stain 3 m away and 1 m higher
// counts, but one 3 m overhead does not, even straight above the guest.
bool DirtyPlaceNotice::IsDirtNear() const {
    if (!_dirtsLogic) return false;
    const Vec3 feet = _actor->MoveableTransform().Position();
    for (const Ref<Dirt>& dirt : _dirtsLogic->Dirts()) {
        // Dirt that is inactive, not yet initialized or already cleared may still be listed, but
        // must not give cause for complaint.
        if (!dirt || !dirt->Owner().IsActive() || !dirt->IsInitialized() || dirt->IsCleared()) continue;
        const Vec3 at = dirt->Owner().Position();
        if (Abs(at.y - feet.y) <= SameFloor && FlatDistance(at, feet) <= _radius) return true;
    }
    return false;
}

}  // namespace fernwick
