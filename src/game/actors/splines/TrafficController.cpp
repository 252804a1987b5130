/*
 * Hands pedestrians their start points on the paths and can thin the crowd beforehand. Awake lays
 * points out along the containers' first splines if the list is empty, then removes pedestrians.
 * Start comes after it and draws a random free point for each one left, whose SplineModule is
 * initialized with it. The draw works on a copy, so the stored points stay complete.
 */
#include "game/actors/splines/TrafficController.h"

#include <cmath>

#include "engine/base/Random.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/splines/SplineContainer.h"
#include "game/actors/splines/SplineModule.h"
#include "game/actors/splines/SplinePoint.h"

namespace fernwick {

void TrafficController::SplineOffsetPoint::Describe(Schema<SplineOffsetPoint>& schema) {
    schema.Required("container", &SplineOffsetPoint::Container)
        .Field("offset", &SplineOffsetPoint::Offset)
        .Field("position", &SplineOffsetPoint::Position)
        .Field("rotation", &SplineOffsetPoint::Rotation);
}

bool TrafficController::SplineOffsetPoint::operator==(const SplineOffsetPoint& other) const {
    // NaN never equals itself. Without the second test, ActivatePedestrians could not find a NaN
    // point it had just picked and would erase at the end of its list, which is undefined.
    // Position and rotation take no part in the comparison.
    const bool sameOffset = Offset == other.Offset || (std::isnan(Offset) && std::isnan(other.Offset));
    return Container.Get() == other.Container.Get() && sameOffset;
}

void TrafficController::Describe(Schema<TrafficController>& schema) {
    schema.Field("debug", &TrafficController::_debug)
        .Field("pedestrianSplineContainers", &TrafficController::_pedestrianSplineContainers)
        .Field("regularPedestrians", &TrafficController::_regularPedestrians)
        .Field("uniquePedestrians", &TrafficController::_uniquePedestrians)
        .Field("reducePedestrians", &TrafficController::_reducePedestrians)
        .Field("debugForceReducePedestrians", &TrafficController::_debugForceReducePedestrians)
        .Field("quest2PedestriansReduceCount", &TrafficController::_quest2PedestriansReduceCount)
        .Field("quest2PoliceReduceCount", &TrafficController::_quest2PoliceReduceCount)
        .Field("pedestrianZSize", &TrafficController::_pedestrianZSize)
        .Field("pedestrianMinDistance", &TrafficController::_pedestrianMinDistance)
        .Field("pedestrianDistanceRange", &TrafficController::_pedestrianDistanceRange)
        .Field("pedestrianSplineOffsetPoints", &TrafficController::_pedestrianSplineOffsetPoints);
}

void TrafficController::Awake() {
    // The start points are laid out once, when the scene names paths but no points.
    if (_pedestrianSplineOffsetPoints.empty()) GetPedestrianOffsetPoints();
    RemoveExcessPedestrians();
}

void TrafficController::Start() { ActivatePedestrians(); }

void TrafficController::RemoveExcessPedestrians() {
    if (!_reducePedestrians && !_debugForceReducePedestrians) return;
    Log::Info("Removing excess pedestrians");
    const int count = _quest2PedestriansReduceCount;
    // Empty entries count as pedestrians here. When the list is too short, the removal from its
    // back is skipped as well.
    if (static_cast<int>(_regularPedestrians.size()) < count) {
        Log::Warning("Trying to remove more pedestrians than exist.");
        return;
    }
    // With the default counts and 20 regular pedestrians, the first 10 go here and the last 5
    // below, which leaves 5.
    for (int i = 0; i < count; ++i) {
        if (_regularPedestrians[i]) _regularPedestrians[i]->Owner().Destroy();
    }
    // A negative count skips the loop above, and the clamp to 0 keeps the erased range valid.
    _regularPedestrians.erase(_regularPedestrians.begin(), _regularPedestrians.begin() + std::max(count, 0));
    for (int i = 0; i < _quest2PoliceReduceCount && !_regularPedestrians.empty(); ++i) {
        if (_regularPedestrians.back()) _regularPedestrians.back()->Owner().Destroy();
        _regularPedestrians.pop_back();
    }
}

void TrafficController::ActivatePedestrians() {
    std::vector<SplineOffsetPoint> free = _pedestrianSplineOffsetPoints;
    // InitializeSpline takes the container by reference, so a point without one must not be drawn.
    std::erase_if(free, [](const SplineOffsetPoint& point) { return !point.Container; });
    auto place = [&](const Ref<Actor>& pedestrian) {
        if (!pedestrian) return;
        const Ref<SplineModule> module = pedestrian->GetModule<SplineModule>();
        if (!module) {
            Log::Warning("{} walks no path: it has no spline module", pedestrian->Owner().Path());
            return;
        }
        if (free.empty()) {
            Log::Warning("{} walks no path: every start point is taken", pedestrian->Owner().Path());
            return;
        }
        // A copy, so that it does not depend on the list it is erased from. Which of two equal
        // points is erased makes no difference, since only container and offset are passed on.
        const SplineOffsetPoint point = Random::Pick(free);
        module->InitializeSpline(*point.Container, point.Offset);
        free.erase(std::ranges::find(free, point));
    };
    // The regular pedestrians draw first, so the unique ones are the first to go without when
    // points run short.
    for (const Ref<Actor>& pedestrian : _regularPedestrians) place(pedestrian);
    for (const Ref<Actor>& pedestrian : _uniquePedestrians) place(pedestrian);
}

void TrafficController::GetPedestrianOffsetPoints() {
    _pedestrianSplineOffsetPoints.clear();
    const float spacing = _pedestrianZSize + _pedestrianMinDistance;
    // Keeps the division below meaningful. The old points have been cleared by then, so the list
    // ends up empty.
    if (spacing <= 0) return;
    for (const Ref<SplineContainer>& container : _pedestrianSplineContainers) {
        if (!container || container->Splines().empty()) continue;
        const engine::Spline& spline = container->Splines().front();
        // Measured with the container's transform applied, so a scaled path gets as many points as
        // fit its size in the world.
        const float worldLength = NativeSpline(spline, container->Owner().LocalToWorld()).length;
        // At the default spacing of 11, a path of 60 gives 5 points, at 0, 0.2, 0.4, 0.6 and 0.8.
        // A path shorter than the spacing gives none, and the division by count is never reached.
        const int count = static_cast<int>(worldLength / spacing);
        for (int i = 0; i < count; ++i) {
            // The random shift is a share of the path, not metres: 0.1 on a path of 60 is 6.
            const float t = static_cast<float>(i) / count + Random::Range(_pedestrianDistanceRange);
            _pedestrianSplineOffsetPoints.push_back(
                {container, t, container->WorldPosition(t), LookRotation(container->WorldTangent(t), Vector::Up)});
        }
    }
}

}  // namespace fernwick
