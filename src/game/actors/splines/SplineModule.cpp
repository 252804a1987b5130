/*
 * Steers an actor's spline point and works out where the actor lies relative to its path.
 * InitializeSpline draws the sideways offset, keeps the container for later searches and sets the
 * point up; Activate and Deactivate then pass control on to the point. Both closest-point searches
 * use the container's first spline, taking the actor's position into the container's space and the
 * result back to world space.
 */
#include "game/actors/splines/SplineModule.h"

#include "engine/base/Random.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/splines/SplineContainer.h"

namespace fernwick {

void SplineModule::Describe(Schema<SplineModule>& schema) {
    schema.Required("splinePoint", &SplineModule::_splinePoint).Field("xAxisOffsetRnd", &SplineModule::_xAxisOffsetRnd);
}

void SplineModule::Inject(Container& services) { _animatorModule = services.TryResolve<AnimatorModule>(); }

void SplineModule::InitializeXOffset() {
    _xAxisOffset = Random::Range(_xAxisOffsetRnd);
    _isXAxisOffsetInitialized = true;
}

void SplineModule::InitializeSpline(SplineContainer& splineContainer, float offset) {
    // Drawn once, so the actor keeps its lane when it is given another path; calling
    // InitializeXOffset directly draws a new one.
    if (!_isXAxisOffsetInitialized) InitializeXOffset();
    _splineContainer = splineContainer;
    _splinePoint->Initialize(splineContainer, offset, _xAxisOffset);
    _isInitialized = true;
}

void SplineModule::ReinitializeSpline(float offset) {
    _splinePoint->Reinitialize(offset, _xAxisOffset);
    _isInitialized = true;
}

void SplineModule::Activate() {
    _splinePoint->Activate();
    _splinePoint->SetEnabled(true);
}

void SplineModule::Deactivate() {
    _splinePoint->Deactivate();
    _splinePoint->SetEnabled(false);
}

Vec3 SplineModule::ActorPosition() const {
    // The animator module is optional: without one, the module's own object stands for the actor.
    return _animatorModule ? _animatorModule->Owner().Position() : Owner().Position();
}

bool SplineModule::GetClosestPointOnSpline(Vec3& pos, float& t) const {
    // On false, pos and t keep whatever the caller had in them.
    if (!_splineContainer || _splineContainer->Splines().empty()) return false;
    const SceneObject& space = _splineContainer->Owner();
    const engine::Spline::Nearest nearest =
        _splineContainer->Splines().front().NearestTo(space.InverseTransformPoint(ActorPosition()));
    t = nearest.fraction;
    pos = space.TransformPoint(nearest.position);
    return true;
}

bool SplineModule::GetClosestPointOnSpline(float randomRadius, Vec3& pos, float& t) const {
    if (!_splineContainer || _splineContainer->Splines().empty()) return false;
    const SceneObject& space = _splineContainer->Owner();
    const engine::Spline& spline = _splineContainer->Splines().front();
    const Vec2 disc = Random::InsideUnitCircle() * randomRadius;
    const Vec3 query = ActorPosition() + Vec3(disc.x, 0, disc.y);
    const engine::Spline::Nearest nearest = spline.NearestTo(space.InverseTransformPoint(query));
    t = nearest.fraction;
    // Turned to the path's direction in the container's space, so the x offset points sideways.
    // Only pos moves out to the lane; t stays that of the point on the path itself.
    const Quat lane = LookRotation(Normalized(spline.Tangent(t)), Vector::Up);
    pos = space.TransformPoint(nearest.position + lane * Vec3(_xAxisOffset, 0, 0));
    return true;
}

float SplineModule::GetNearestTime(const engine::Spline& spline, Vec3 worldPosition) {
    float best = 0;
    float bestDistance = Infinity;
    // Takes 101 samples from 0 to 1. On a straight, evenly paced path a nearest time of 0.374
    // comes back as 0.37.
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100;
        const float distance = DistanceSquared(spline.Position(t), worldPosition);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = t;
        }
    }
    return best;
}

}  // namespace fernwick
