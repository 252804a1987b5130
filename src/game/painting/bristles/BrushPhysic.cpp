/*
 * Turns the surface found in each fixed step into a bend, a splay and a sound for a chain of
 * bristle points. FixedUpdate probes, derives target values from the movement of a smoothed hit
 * point, eases the current values toward them, and only then poses the points and sets the sound.
 * Listeners of the contact events therefore run before that step's pose is made. Start has to size
 * the pose arrays first; until it has, a step does nothing.
 */
#include "game/painting/bristles/BrushPhysic.h"

#include "game/core/sound/components/FadedAudioSource.h"

namespace fernwick {

namespace {
constexpr float Tiny = 1e-5f;
// Compared with a squared length, so it stands for a distance of 1e-5.
constexpr float ZeroSquared = 1e-10f;
constexpr float SpeedPerMetre = 100;  ///< A centimetre a step is full speed.
constexpr float LeftSurfaceFollow = 0.25f;
constexpr float MaxHitSmoothing = 10;
constexpr float HitSmoothingGrowth = 20;  ///< Per second.
constexpr float PressEase = 10;           ///< Per second.
constexpr float FollowEase = 25;          ///< Per second.

}  // namespace

void BrushPhysic::Describe(Schema<BrushPhysic>& schema) {
    schema.Required("startPaintPoint", &BrushPhysic::_startPaintPoint)
        .Required("endPaintPoints", &BrushPhysic::_endPaintPoints)
        .Required("layer", &BrushPhysic::_layer)
        .Required("brushPoints", &BrushPhysic::_brushPoints)
        .Required("stableBrushPoints", &BrushPhysic::_stableBrushPoints)
        .Required("stableOffsetBrushPoints", &BrushPhysic::_stableOffsetBrushPoints)
        .Required("fakes", &BrushPhysic::_fakes)
        .Field("stableScaleOffset", &BrushPhysic::_stableScaleOffset)
        .Field("deltaClampMagnitude", &BrushPhysic::_deltaClampMagnitude)
        .Field("deltaStrengthMagnitude", &BrushPhysic::_deltaStrengthMagnitude)
        .Field("smoothToTargetStrength", &BrushPhysic::_smoothToTargetStrength)
        .Field("smoothToTargetLowLimitChangeBrush", &BrushPhysic::_smoothToTargetLowLimitChangeBrush)
        .Field("brushSoundPitchMin", &BrushPhysic::_brushSoundPitchMin)
        .Field("brushSoundPitchMax", &BrushPhysic::_brushSoundPitchMax)
        .Field("brushSoundVolumeMin", &BrushPhysic::_brushSoundVolumeMin)
        .Field("brushSoundVolumeMax", &BrushPhysic::_brushSoundVolumeMax)
        .Field("minSpeed", &BrushPhysic::_minSpeed)
        .Field("speedDetectionSound", &BrushPhysic::_speedDetectionSound);
}

void BrushPhysic::Start() {
    _source = GetComponent<FadedAudioSource>();
    const size_t count = _brushPoints.size();
    // One index runs through all four lists, so their lengths must agree, and the weights divide
    // by count - 1, which rules out a single point. Throwing here leaves _followPointsPoses empty,
    // which keeps FixedUpdate idle.
    if (count < 2 || _stableBrushPoints.size() != count || _stableOffsetBrushPoints.size() != count ||
        _fakes.size() != count) {
        throw std::invalid_argument(
            fmt::format("[BrushPhysic] {} needs two or more bristle points, each with its "
                        "rest, pressed rest and marker",
                        Owner().Name()));
    }
    _followPointsPoses.assign(count, Vec3(0));
    _stableOffsetPoses.clear();
    // Copied once: moving a pressed rest later changes nothing, whereas the free rests are read
    // again in each step.
    for (const Ref<SceneObject>& point : _stableOffsetBrushPoints) _stableOffsetPoses.push_back(point->LocalPosition());
}

// The first ray in list order that hits wins, even if a later one would hit nearer. A miss also
// gives index 0, so only the returned hit tells the two apart.
std::optional<RaycastHit> BrushPhysic::Probe(int& index, float& length) const {
    const Vec3 origin = _startPaintPoint->Position();
    for (size_t end = 0; end < _endPaintPoints.size(); ++end) {
        const Vec3 target = _endPaintPoints[end]->Position();
        length = Distance(origin, target);
        if (auto hit = Physics::Raycast({origin, Direction(origin, target)}, length, {_layer, Triggers::Ignore})) {
            index = static_cast<int>(end);
            return hit;
        }
    }
    index = 0;
    length = 0;
    return std::nullopt;
}

void BrushPhysic::FixedUpdate() {
    if (_followPointsPoses.empty()) return;
    const float deltaTime = Time::FixedStep;
    _isActive = true;
    int index = 0;
    float length = 0;
    const std::optional<RaycastHit> hit = Probe(index, length);
    float speed = 0;
    if (!hit) {
        if (_isBrushing) {
            // Raised once, on the step that loses contact, and before _isBrushing is cleared, so
            // listeners still see it as true.
            OnExitCollide();
            _smoothToTargetPosition = LeftSurfaceFollow;
        }
        _isBrushing = false;
        OnNoCollide();
        // A zero _savedPosition means that no contact is held. Without this reset the next contact
        // would be measured from where the last one ended, and the bristles would jerk.
        _targetDeltaPosition = _savedPosition = _smoothHitPoint = Vec3(0);
        _targetBrushOffsetStep = 0;
        OnActive(false);
    } else {
        // Another ray meets the surface somewhere else, which would look like a sudden move. With
        // the smoothing rate at 0 the smoothed point stays put for this step, then catches up as
        // the rate grows by 20 a second and reaches its cap of 10 after half a second.
        if (index != _brushId) {
            _brushSmoothnessBetweenPoints = 0;
            _smoothToTargetPosition = _smoothToTargetLowLimitChangeBrush;
        }
        // The first step of a contact starts both points at the hit, so its movement and speed are
        // zero.
        if (LengthSquared(_savedPosition) < ZeroSquared) _savedPosition = _smoothHitPoint = hit->point;
        _smoothHitPoint += (hit->point - _smoothHitPoint) *
                           Clamp01(deltaTime * Clamp(_brushSmoothnessBetweenPoints, 0.0f, MaxHitSmoothing));
        _targetDeltaPosition = _smoothHitPoint - _savedPosition;
        // The share of the ray that is free before the surface; a ray without length counts as
        // pressed right in. A hit at 0.02 on a ray of 0.1 gives 0.2, and a still brush then gets
        // 0.8 * 1 * 2 = 1.6, clamped to 1. Held still, a brush thus splays fully from half depth
        // on.
        const float reach = length > 0 ? Clamp01(hit->distance / length) : 0;
        speed = std::min(Length(_targetDeltaPosition) * SpeedPerMetre, 1.0f);
        // Held still and pressed in deep, the bristles splay; moving fast or only grazing, they do not.
        _targetBrushOffsetStep = Clamp01((1 - reach) * (1 - speed) * 2);
        _savedPosition = _smoothHitPoint;
        // Must come before the flag is set: the second argument is false on the first step of a
        // contact and true on the following ones.
        OnCollide(*hit, _isBrushing);
        _isBrushing = true;
        OnActive(true);
    }
    // With the default strength of 1.5, following recovers from 0.25 to full in half a second.
    _smoothToTargetPosition = Clamp01(_smoothToTargetPosition + deltaTime * _smoothToTargetStrength);
    _currentBrushOffsetStep += (_targetBrushOffsetStep - _currentBrushOffsetStep) * Clamp01(PressEase * deltaTime);
    // A miss stores 0, so a new contact on the first ray does not count as a change of ray, but
    // one on a later ray does.
    _brushId = index;
    _brushSmoothnessBetweenPoints += HitSmoothingGrowth * deltaTime;
    UpdateBrushPoints(deltaTime);
    UpdateSound(hit.has_value(), speed);
}

Vec3 BrushPhysic::CalculateBrushPointWithOffsets(int id) const {
    const Vec3 rest = _stableBrushPoints[id]->LocalPosition();
    return rest + (_stableOffsetPoses[id] - rest) * Clamp01(_currentBrushOffsetStep);
}

Vec3 BrushPhysic::CalculateBrushScaleWithOffsets(int id) const {
    const int last = static_cast<int>(_brushPoints.size()) - 1;
    const Vec3 rest = _stableBrushPoints[id]->LocalScale();
    // The integer division gives 1 for the last point and 0 for those before it, so only the tip
    // changes scale: of five points, ids 0 to 3 give 0 and id 4 gives 1.
    return rest + (_stableScaleOffset - rest) * Clamp01(_currentBrushOffsetStep * static_cast<float>(id / last));
}

void BrushPhysic::UpdateBrushPoints(float deltaTime) {
    const int count = static_cast<int>(_brushPoints.size());
    // In a step of 0.02 seconds at full follow strength this closes 0.02 * 25 = half of the gap;
    // at a strength of 0.25, an eighth.
    _currentDeltaPosition +=
        (_targetDeltaPosition - _currentDeltaPosition) * Clamp01(deltaTime * FollowEase * _smoothToTargetPosition);
    // By default a movement of 0.001 bends by 0.005, and from 0.002 on the limit of 0.01 holds.
    const float bend = Clamp(Length(_currentDeltaPosition) * _deltaStrengthMagnitude, 0.0f, _deltaClampMagnitude);
    for (int i = 0; i < count; ++i) {
        const Vec3 away = Normalized(_stableBrushPoints[i]->InverseTransformDirection(_currentDeltaPosition));
        const Vec3 base = CalculateBrushPointWithOffsets(i);
        _fakes[i]->SetLocalPosition(base);
        // Grows evenly from the root, which does not bend, to the tip, which takes the whole bend:
        // of five points at a bend of 0.01, the middle one shifts by 0.005.
        const float weight = Clamp01(bend * static_cast<float>(i) / static_cast<float>(count - 1));
        _followPointsPoses[i] = base - Vec3(0, 0, Tiny) - away * weight;
        _brushPoints[i]->SetLocalPosition(_followPointsPoses[i]);
        _brushPoints[i]->SetLocalScale(CalculateBrushScaleWithOffsets(i));
    }
    // Needs the positions from the loop above. Both directions start at the bent place of the
    // point before, so the rotation is the turn from the free rest to where the point now lies.
    // The root has no point before it and keeps its rotation.
    for (int k = count - 1; k >= 1; --k) {
        const Vec3 from = _followPointsPoses[k - 1];
        const Vec3 rest = Normalized(_stableBrushPoints[k]->LocalPosition() - from);
        const Vec3 bent = Normalized(_followPointsPoses[k] - from);
        _brushPoints[k]->SetLocalRotation(FromToRotation(rest, bent));
    }
}

void BrushPhysic::UpdateSound(bool touching, float speed) {
    if (!_source) return;
    const float pace = speed * _speedDetectionSound;
    // Touching is not enough: a brush resting on a surface falls silent too. With the default
    // ranges a pace of 0.5 gives a pitch of 1 and a volume of 0.65.
    if (touching && pace > _minSpeed) {
        const float v = Clamp01(pace);
        _source->SetPitch(_brushSoundPitchMin + (_brushSoundPitchMax - _brushSoundPitchMin) * v);
        _source->SetVolume(_brushSoundVolumeMin + (_brushSoundVolumeMax - _brushSoundVolumeMin) * v);
        _source->SetPlaying(true);
    } else if (_source->IsPlaying()) {
        _source->SetPlaying(false);
    }
}

}  // namespace fernwick
