/*
 * Lays a row of chain links along a quadratic Bezier curve between two handles. UpdateChain bends
 * the curve by how the handles are turned, measures it in short chords, and spaces the links
 * evenly by length, using FindTAtLength to turn a length back into a curve parameter.
 * SetUpdateRegistered adds or removes the late step in the persistent update service.
 */
#include "game/weapons/melee/NunchakuChain.h"

#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

namespace {
constexpr float Tiny = 1e-5f;

Vec3 NormalizedOrZero(Vec3 v) {
    const float length = Length(v);
    return length > Tiny ? v / length : Vec3(0);
}
}  // namespace

void NunchakuChain::Describe(Schema<NunchakuChain>& schema) {
    using Self = NunchakuChain;
    schema.Required("HandleA", &Self::_handleA)
        .Required("HandleB", &Self::_handleB)
        .Field("ChainLinks", &Self::_chainLinks)
        .Field("CurveHeight", &Self::_curveHeight)
        .Field("CurveAxis", &Self::_curveAxis)
        .Field("RotationOffsetEuler", &Self::_rotationOffsetEuler)
        .Field("AlternateRotationOffsetEuler", &Self::_alternateRotationOffsetEuler)
        .Field("ScaleAxis", &Self::_scaleAxis)
        .Field("BaseLength", &Self::_baseLength)
        .Field("MinScale", &Self::_minScale);
}

void NunchakuChain::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void NunchakuChain::Awake() { _pickup = GetComponent<Pickup>(); }

void NunchakuChain::SetUpdateRegistered(bool registered) {
    // Repeated requests are dropped, so the step is never registered twice. Without a service the
    // flag stays unchanged, and a later call can still register.
    if (registered == _areUpdatesRegistered || !_persistentUpdateService) return;
    _areUpdatesRegistered = registered;
    if (registered) {
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Late, {this, &NunchakuChain::LateStep},
                                                 _lateUpdateHandle, true);
    } else {
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Late, _lateUpdateHandle);
    }
}

// At t = 0.5 the weights are 0.25, 0.5 and 0.25, so the middle of the curve moves only half as far
// as the control point c.
Vec3 NunchakuChain::GetBezierPoint(Vec3 a, Vec3 c, Vec3 b, float t) {
    const float u = 1 - t;
    return u * u * a + 2 * u * t * c + t * t * b;
}

Vec3 NunchakuChain::GetBezierTangent(Vec3 a, Vec3 c, Vec3 b, float t) {
    return 2 * (1 - t) * (c - a) + 2 * t * (b - c);
}

// Expects lengths in rising order, paired by index with their t values. For lengths 0, 1, 3 and t
// values 0, 0.5, 1, a target of 2 lies halfway through the last span and gives 0.75. Targets past
// the end give 1.
float NunchakuChain::FindTAtLength(float targetLength, const std::vector<float>& arcLengths,
                                   const std::vector<float>& tValues) {
    if (arcLengths.size() < 2 || tValues.size() < arcLengths.size()) return 1;
    for (size_t j = 1; j < arcLengths.size(); ++j) {
        if (arcLengths[j] < targetLength) continue;
        const float span = arcLengths[j] - arcLengths[j - 1];
        const float f = span == 0 ? 0 : Clamp01((targetLength - arcLengths[j - 1]) / span);
        return Lerp(tValues[j - 1], tValues[j], f);
    }
    return 1;
}

void NunchakuChain::UpdateChain() {
    // An empty chain must leave here, because the link count divides the length below.
    if (!_handleA || !_handleB || _chainLinks.empty()) return;
    const Vec3 a = _handleA->Position();
    const Vec3 b = _handleB->Position();
    const Vec3 d = NormalizedOrZero(b - a);
    // Averaging the axis of both handles lets the sag turn with them; if the two cancel out, sag
    // is zero and the curve stays straight.
    const Vec3 sag =
        NormalizedOrZero((_handleA->TransformVector(_curveAxis) + _handleB->TransformVector(_curveAxis)) / 2.0f);
    // Handles that point away from each other along the chain, or sideways, let it hang; pointing at each other, it
    // is pulled straight.
    const float slack = 1 - Clamp01((Dot(_handleA->Up(), d) - Dot(_handleB->Up(), d)) / 2);
    // Handle ups along d at A and against it at B give slack 0 and a straight chain; ups at right
    // angles to d give 1 and the full height.
    const Vec3 c = (a + b) / 2.0f + sag * _curveHeight * slack;

    // The tables are members, so clearing them keeps their memory for the next call.
    _arcLengths.clear();
    _tValues.clear();
    _arcLengths.push_back(0);
    _tValues.push_back(0);
    float length = 0;
    Vec3 previous = a;
    for (int i = 1; i <= CurveResolution; ++i) {
        const float t = static_cast<float>(i) / CurveResolution;
        const Vec3 point = GetBezierPoint(a, c, b, t);
        length += Distance(previous, point);
        previous = point;
        _arcLengths.push_back(length);
        _tValues.push_back(t);
    }

    const int n = static_cast<int>(_chainLinks.size());
    const float segment = length / n;
    const Quat offset = RotationOffset();
    const Quat alternate = AlternateRotationOffset();
    const float stretch = std::max(_minScale, _baseLength > 0 ? segment / _baseLength : _minScale);
    // An axis component of 0 leaves the minimum scale and 1 takes the full stretch: with a minimum
    // of 1, a base length of 0.05 and a segment of 0.06, the two are 1 and 1.2.
    const Vec3 scale = Vec3(_minScale) + _scaleAxis * (stretch - _minScale);
    for (int i = 0; i < n; ++i) {
        const Ref<SceneObject>& link = _chainLinks[static_cast<size_t>(i)];
        // A missing link still keeps its slot, so the others don't shift.
        if (!link) continue;
        // The half step puts each link at the middle of its segment: four links on a length of 0.4
        // sit at 0.05, 0.15, 0.25 and 0.35.
        const float t = FindTAtLength((static_cast<float>(i) + 0.5f) * segment, _arcLengths, _tValues);
        const Vec3 tangent = NormalizedOrZero(GetBezierTangent(a, c, b, t));
        Quat rotation = LookRotation(tangent, sag) * offset;
        // Multiplied on the right, so every second link is turned further about its own axes,
        // after the shared offset.
        if (i % 2 == 1) rotation = rotation * alternate;
        link->SetPosition(GetBezierPoint(a, c, b, t));
        link->SetRotation(rotation);
        link->SetLocalScale(scale);
    }
}

}  // namespace fernwick
