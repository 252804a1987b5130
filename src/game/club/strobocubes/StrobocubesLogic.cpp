/*
 * Tracks the tagged agents inside the area through enter and leave events, and on each update
 * lights the cube nearest to each of them. Two index lists, for this update and the one before,
 * show which cubes have lost their last agent and must go dark. Cube positions are read once, on
 * waking.
 */
#include "game/club/strobocubes/StrobocubesLogic.h"

#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

using Self = StrobocubesLogic;

}  // namespace

void StrobocubesLogic::Describe(Schema<StrobocubesLogic>& schema) {
    schema.Field("strobocubes", &Self::_strobocubes).Required("checkArea", &Self::_checkArea);
}

int StrobocubesLogic::FindClosestPoint(std::span<const Vec3> points, Vec3 target) {
    const auto closest = std::ranges::min_element(points, {}, [&](Vec3 at) { return DistanceSquared(at, target); });
    // With no points the iterator is the end and has no index to give, hence the -1.
    return points.empty() ? -1 : static_cast<int>(closest - points.begin());
}

void StrobocubesLogic::Inject(Container& services) { services.Fill(_distanceCheckSystem, _persistentUpdateService); }

void StrobocubesLogic::Awake() {
    if (_strobocubes.empty()) _strobocubes = GetComponentsInChildren<Strobocube>();
    // Kept in the same order as the cubes, so an index found among the points also picks the cube.
    for (const Ref<Strobocube>& cube : _strobocubes) _stroboPoints.push_back(cube->Owner().Position());
}

void StrobocubesLogic::OnEnable() {
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RegisterEventOnInAreaIdAnyAgent(area, {this, &Self::OnAgentEnterArea});
    _distanceCheckSystem->RegisterEventOnLeaveAreaIdAnyAgent(area, {this, &Self::OnAgentLeaveArea});
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Self::UpdateStep}, _updateHandle,
                                             true);
}

void StrobocubesLogic::Start() {
    // Column first, then row: cube 23 gets (3, 2).
    for (int i = 0; i < std::ssize(_strobocubes); ++i) _strobocubes[i]->InitializeUV({i % CubesInRow, i / CubesInRow});
}

void StrobocubesLogic::OnDisable() {
    const int area = _checkArea->InstanceId();
    _distanceCheckSystem->RemoveEventOnInAreaIdAnyAgent(area, {this, &Self::OnAgentEnterArea});
    _distanceCheckSystem->RemoveEventOnLeaveAreaIdAnyAgent(area, {this, &Self::OnAgentLeaveArea});
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void StrobocubesLogic::OnAgentEnterArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    const Ref<StrobocubeAffectorTag> tag = agent.GetComponent<StrobocubeAffectorTag>();
    // Untagged agents are ignored, and a repeated enter event adds nothing.
    if (tag && std::ranges::count(_currentAffectors, tag) == 0) _currentAffectors.push_back(tag);
}

void StrobocubesLogic::OnAgentLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea&) {
    std::erase(_currentAffectors, agent.GetComponent<StrobocubeAffectorTag>());
}

void StrobocubesLogic::UpdateStep(float) {
    // An agent that is destroyed never reports leaving.
    std::erase_if(_currentAffectors, [](const auto& tag) { return !tag; });
    // The last update's indexes become the previous ones, and the older list is emptied for reuse.
    std::swap(_activeCubeIndexes, _previousCubeIndexes);
    _activeCubeIndexes.clear();

    for (const Ref<StrobocubeAffectorTag>& tag : _currentAffectors) {
        const int nearest = FindClosestPoint(_stroboPoints, tag->Owner().Position());
        if (nearest < 0) return;
        _activeCubeIndexes.push_back(nearest);
        _strobocubes[nearest]->UpdateColorWeight(1);
    }
    // Runs after all agents are placed, so a cube that passes from one agent to another stays lit
    // and keeps its change time. With 4 and 5 before and 5 and 6 now, only 4 goes dark.
    for (const int index : _previousCubeIndexes) {
        if (std::ranges::count(_activeCubeIndexes, index) == 0) _strobocubes[index]->UpdateColorWeight(0);
    }
}

}  // namespace fernwick
