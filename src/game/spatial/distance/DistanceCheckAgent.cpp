#include "game/spatial/distance/DistanceCheckAgent.h"

#include "engine/base/Lists.h"
#include "engine/render/pipeline/Camera.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

bool IsOnMainCamera(const SceneObject& object) {
    return object.Tag() == Camera::MainTag && object.IsActive() && object.GetComponent<Camera>();
}

/// The last agent injected on the main camera's object. Hundreds of things ask for the player's agent as the club
/// wakes, before any camera is enabled, and a search of the whole scene for each of them took a twentieth of its load.
Ref<DistanceCheckAgent> injectedOnMainCamera;

}  // namespace

void DistanceCheckAgent::Describe(Schema<DistanceCheckAgent>& schema) {
    schema.Required("agentType", &DistanceCheckAgent::_agentType)
        .Field("collectAreas", &DistanceCheckAgent::_collectAreas)
        .Field("playableAreaFunctions", &DistanceCheckAgent::_playableAreaFunctions);
}

Ref<DistanceCheckAgent> DistanceCheckAgent::OfPlayer() {
    // While the scene wakes, no camera is enabled yet.
    Ref<Camera> camera = Camera::Main();
    if (!camera && injectedOnMainCamera && IsOnMainCamera(injectedOnMainCamera->Owner()))
        return injectedOnMainCamera->Owner().GetComponent<DistanceCheckAgent>();
    if (!camera) {
        for (const Ref<Camera>& candidate : FindComponents<Camera>()) {
            if (candidate->Owner().Tag() == Camera::MainTag) camera = candidate;
        }
    }
    return camera ? camera->GetComponent<DistanceCheckAgent>() : nullptr;
}

// Subscribed this early, the lists are up to date by the time that anybody else hears.
void DistanceCheckAgent::Inject(Container& services) {
    DistanceCheckElement::Inject(services);
    if (Owner().Tag() == Camera::MainTag) injectedOnMainCamera = this;
    if (!_collectAreas) return;
    // A guest on the dance floor stands in a dozen areas at once, and the first time it walks into more the lists
    // would grow in the middle of the evening.
    constexpr size_t RoomForAreas = 32;
    _areas.reserve(RoomForAreas);
    _areaTypes.reserve(RoomForAreas);
    _playAreaTypes.reserve(RoomForAreas);
    OnAgentInArea.Add(this, &DistanceCheckAgent::OnInArea);
    OnAgentLeaveArea.Add(this, &DistanceCheckAgent::OnLeaveArea);
}

void DistanceCheckAgent::OnEnable() { _distanceCheckSystem->RegisterAgent(*this); }

void DistanceCheckAgent::OnDisable() {
    if (_distanceCheckSystem) _distanceCheckSystem->UnregisterAgent(*this);
}

void DistanceCheckAgent::OnInArea(DistanceCheckArea& area) {
    if (std::ranges::count(_areas, Ref(area)) > 0) return;
    _areas.push_back(area);
    if (area.ZoneType() != 0) _areaTypes.push_back(area.ZoneType());
    if (IsPlayable(area)) _playAreaTypes.push_back(area.ZoneType());
}

void DistanceCheckAgent::OnLeaveArea(DistanceCheckArea& area) {
    std::erase(_areas, Ref(area));
    RemoveOnce(_areaTypes, area.ZoneType());
    if (IsPlayable(area)) RemoveOnce(_playAreaTypes, area.ZoneType());
}

bool DistanceCheckAgent::IsPlayable(const DistanceCheckArea& area) const {
    return std::ranges::count(_playableAreaFunctions, area.Function()) > 0;
}

}  // namespace fernwick
