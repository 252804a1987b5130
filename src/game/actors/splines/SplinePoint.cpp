/*
 * Carries a point along a path by handing it to the evaluate system and reading the results back.
 * Initialize builds the path and resets the progress, Activate registers the point with its
 * settings and saved progress, and Deactivate copies the last valid record before unregistering.
 * The pose getters refresh their cached values from the system while the point is registered and
 * otherwise answer from the cache.
 */
#include "game/actors/splines/SplinePoint.h"

#include <stdexcept>

#include "game/actors/splines/SplineContainer.h"

namespace fernwick {

void SplinePoint::Describe(Schema<SplinePoint>& schema) {
    schema.Field("debug", &SplinePoint::_debug)
        .Field("loopMode", &SplinePoint::loopMode)
        .Field("easingMode", &SplinePoint::easingMode)
        .Field("alignmentMode", &SplinePoint::alignmentMode)
        .Field("maxSpeed", &SplinePoint::maxSpeed);
}

void SplinePoint::Inject(Container& services) { services.Fill(_splineEvaluateSystem); }

void SplinePoint::Initialize(SplineContainer& splineContainer, float offset, float xOffset) {
    // Checked before anything is assigned, so a failed call leaves the earlier path and progress
    // as they were.
    if (splineContainer.Splines().empty()) {
        throw std::invalid_argument(fmt::format("{} has no path for a spline point", splineContainer.Owner().Name()));
    }
    _container = splineContainer;
    _offset = offset;
    _xOffset = xOffset;
    // A record may still hold the old copy: it lives on until that record is gone.
    _nativeSpline = std::make_shared<const fernwick::NativeSpline>(splineContainer.Splines().front(),
                                                                   splineContainer.Owner().LocalToWorld());
    // A length of 30 at a maxSpeed of 2 takes 15 seconds. A maxSpeed of zero or less gives 0
    // instead of dividing by it.
    _duration = maxSpeed > 0 ? _nativeSpline->length / maxSpeed : 0;
    // Until a valid record arrives, the getters answer with where the object stood at this moment.
    _lastValidPosition = Owner().Position();
    _lastValidRotation = Owner().Rotation();
    _lastElapsedTime = 0;
    _lastNormalizedTime = 0;
}

void SplinePoint::Reinitialize(float offset, float xOffset) {
    if (_container) Initialize(*_container, offset, xOffset);
}

void SplinePoint::Activate() {
    // A registered point is not registered again, so a new offset or duration from Initialize is
    // handed over only after a Deactivate.
    if (_registered || !_splineEvaluateSystem) return;
    _splineEvaluateSystem->Register(*this, loopMode, easingMode, _duration, maxSpeed, _offset, _xOffset, SplineAxis::X,
                                    SplineAxis::Y, alignmentMode, _lastElapsedTime, _lastNormalizedTime);
    _registered = true;
}

void SplinePoint::Deactivate() {
    if (!_registered) return;
    // The point's own record, even while others come and go; one not yet evaluated keeps what it came with.
    if (_splineEvaluateSystem) {
        if (const auto record = _splineEvaluateSystem->RecordOf(*this); record && record->IsValid) {
            _lastElapsedTime = record->ElapsedTime;
            _lastNormalizedTime = record->NormalizedTime;
            _lastValidPosition = record->Position;
            _lastValidRotation = record->Rotation;
        }
    }
    _registered = false;
    if (_splineEvaluateSystem) _splineEvaluateSystem->Unregister(*this);
}

NativeSplinePointData SplinePoint::NativeData() {
    // The index is asked for afresh on each call, and only while the point is in the list.
    if (!_registered || !_splineEvaluateSystem || !AddedToList()) return {};
    return _splineEvaluateSystem->GetNativeData(ElementIndex());
}

bool SplinePoint::IsValid() { return _registered && NativeData().IsValid; }

void SplinePoint::Refresh() {
    // The elapsed time is not taken over here; Deactivate alone copies it from a record.
    const NativeSplinePointData data = NativeData();
    if (!data.IsValid) return;
    _lastValidPosition = data.Position;
    _lastValidRotation = data.Rotation;
    _lastNormalizedTime = data.NormalizedTime;
}

Vec3 SplinePoint::LastValidPosition() {
    Refresh();
    return _lastValidPosition;
}

Quat SplinePoint::LastValidQuaternion() {
    Refresh();
    return _lastValidRotation;
}

Pose SplinePoint::LastValidTransform() {
    Refresh();
    return {_lastValidPosition, _lastValidRotation};
}

bool SplinePoint::IsCompleted() {
    Refresh();
    return _lastNormalizedTime >= 0.99f && loopMode == LoopMode::Once;
}

void SplinePoint::Dispose() { _nativeSpline.reset(); }

void SplinePoint::OnDestroy() {
    if (_splineEvaluateSystem) _splineEvaluateSystem->Forget(*this);
    _registered = false;
    Dispose();
}

}  // namespace fernwick
