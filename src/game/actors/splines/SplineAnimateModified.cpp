/*
 * Advances a clock along a container's splines, treated as one continuous path, and publishes the
 * resulting world pose. A tick or a time setter changes the elapsed and normalised time, then
 * UpdateTransform turns them into a pose, stores it and raises the events. Duration and maximum
 * speed describe the same motion: the method picks which one is authored, and the other is derived
 * from the measured length. The path must therefore be measured before either is derived, and
 * again when the splines change.
 */
#include "game/actors/splines/SplineAnimateModified.h"

#include <cmath>

#include "game/actors/splines/SplineContainer.h"

namespace fernwick {
namespace {

// The table runs through the three positive axes and then their negatives, so two indices with the
// same remainder by 3 lie on one line. An index outside 0 to 5 falls back to positive Z.
Vec3 AxisVector(SplineAxis axis) {
    static constexpr Vec3 table[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    const int index = static_cast<int>(axis);
    return index >= 0 && index < 6 ? table[index] : Vec3(0, 0, 1);
}

}  // namespace

void SplineAnimateModified::Describe(Schema<SplineAnimateModified>& schema) {
    schema.Field("target", &SplineAnimateModified::m_Target)
        .Field("playOnAwake", &SplineAnimateModified::m_PlayOnAwake)
        .Field("loopMode", &SplineAnimateModified::m_LoopMode)
        .Field("method", &SplineAnimateModified::m_Method)
        .Field("duration", &SplineAnimateModified::m_Duration)
        .Field("maxSpeed", &SplineAnimateModified::m_MaxSpeed)
        .Field("easingMode", &SplineAnimateModified::m_EasingMode)
        .Field("alignmentMode", &SplineAnimateModified::m_AlignmentMode)
        .Field("objectForwardAxis", &SplineAnimateModified::m_ObjectForwardAxis)
        .Field("objectUpAxis", &SplineAnimateModified::m_ObjectUpAxis)
        .Field("startOffset", &SplineAnimateModified::m_StartOffset)
        .Field("onUpdated", &SplineAnimateModified::onUpdated)
        .Field("completed", &SplineAnimateModified::Completed);
}

void SplineAnimateModified::Inject(engine::Container& services) {
    Construct(*services.Resolve<PersistentUpdateService>());
}

void SplineAnimateModified::Construct(PersistentUpdateService& persistentUpdateService) {
    _persistentUpdateService = persistentUpdateService;
}

// Restart evaluates the path at once, so a pose is published before the first tick even when
// playback does not start by itself.
void SplineAnimateModified::Awake() {
    RecalculateAnimationParameters();
    Restart(m_PlayOnAwake);
}

// Measures again because changes to the container are not heard while the component is disabled.
void SplineAnimateModified::OnEnable() {
    RecalculateAnimationParameters();
    if (m_Target) ListenWhileEnabled(m_Target, &SplineContainer::Changed, &SplineAnimateModified::OnSplineChange);
    if (_persistentUpdateService) {
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &SplineAnimateModified::Tick},
                                                 _updateHandle, true);
    }
}

// The clock and the playing flag stay as they are, so enabling the component again resumes from
// the same place.
void SplineAnimateModified::OnDisable() {
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

// The old container's listener has to go before the reference is replaced, or it could no longer
// be reached. While disabled nothing is subscribed here, since OnEnable does that.
void SplineAnimateModified::SetContainer(SplineContainer* container) {
    if (m_Target && IsActiveAndEnabled()) m_Target->Changed.Remove(this, &SplineAnimateModified::OnSplineChange);
    m_Target = container ? Ref<SplineContainer>(*container) : nullptr;
    if (m_Target && IsActiveAndEnabled()) {
        m_Target->Changed.Add(this, &SplineAnimateModified::OnSplineChange);
        for (size_t i = 0; i < m_Target->Splines().size(); ++i) RecalculateAnimationParameters();
    }
    if (!m_SplinePath.empty()) UpdateStartOffsetT();
}

// Ignored when speed is the authored value, as the duration is then derived. Negative values
// become 0.
void SplineAnimateModified::SetDuration(float value) {
    if (m_Method != Method::Time) return;
    m_Duration = std::max(value, 0.0f);
    CalculateMaxSpeed();
}

void SplineAnimateModified::SetMaxSpeed(float value) {
    if (m_Method != Method::Speed) return;
    m_MaxSpeed = std::max(value, 0.0f);
    CalculateDuration();
}

// Returns what the other axis must become, which the caller has to store. With a target of 2 and
// another axis of 1, asking for 1 swaps them: the target becomes 1 and 2 is returned. Asking for 4
// changes nothing, because 4 % 3 is also 1 and forward and up would be parallel.
SplineAxis SplineAnimateModified::SetObjectAlignAxis(SplineAxis newValue, SplineAxis& targetAxis,
                                                     SplineAxis otherAxis) {
    if (newValue == otherAxis) {
        otherAxis = targetAxis;
        targetAxis = newValue;
    } else if (static_cast<int>(newValue) % 3 != static_cast<int>(otherAxis) % 3) {
        targetAxis = newValue;
    }
    return otherAxis;
}

void SplineAnimateModified::SetObjectForwardAxis(SplineAxis value) {
    m_ObjectUpAxis = SetObjectAlignAxis(value, m_ObjectForwardAxis, m_ObjectUpAxis);
}

void SplineAnimateModified::SetObjectUpAxis(SplineAxis value) {
    m_ObjectForwardAxis = SetObjectAlignAxis(value, m_ObjectUpAxis, m_ObjectForwardAxis);
}

void SplineAnimateModified::SetNormalizedTime(float value) {
    const float quotient = m_ElapsedTime / m_Duration;
    // An odd number of finished passes means the point is on its way back, and the new time stays
    // in such a pass. With a duration of 4 and 5 seconds elapsed the quotient is 1.25, so a value
    // of 0.5 gives 2 + 4 = 6 seconds. The finiteness test guards the integer cast against a zero
    // duration.
    const bool secondHalf =
        m_LoopMode == LoopMode::PingPong && std::isfinite(quotient) && static_cast<long long>(quotient) % 2 == 1;
    m_NormalizedTime = value;
    m_ElapsedTime = m_Duration * value + (secondHalf ? m_Duration : 0);
    UpdateTransform();
}

void SplineAnimateModified::SetElapsedTime(float value) {
    m_ElapsedTime = value;
    // A step of zero derives the normalised time from the new clock. In the looping modes it
    // cannot count as passing an end, because the previous and current times are equal.
    CalculateNormalizedTime(0);
    UpdateTransform();
}

void SplineAnimateModified::SetStartOffset(float value) {
    if (m_SplineLength < 0) RebuildSplinePath();
    m_StartOffset = Clamp01(value);
    UpdateStartOffsetT();
}

void SplineAnimateModified::UpdateStartOffsetT() {
    // Turns the offset into a distance and back into a share: 0.25 of 40 units is 10, and 10 / 40
    // is 0.25 again. A path of no length gives 0.
    if (!m_SplinePath.empty()) m_StartOffsetT = PathFraction(m_StartOffset * m_SplineLength);
}

void SplineAnimateModified::Play() {
    if (!IsNullOrEmptyContainer()) m_Playing = true;
}

// Without splines this logs an error and leaves the playback state untouched. Otherwise the start
// pose is published twice, before and after the path is measured, so handlers run twice for one
// restart.
void SplineAnimateModified::Restart(bool autoplay) {
    if (IsNullOrEmptyContainer()) return;
    m_Playing = false;
    m_NormalizedTime = 0;
    m_ElapsedTime = 0;
    UpdateTransform();
    switch (m_Method) {
        case Method::Speed:
            RebuildSplinePath();
            CalculateDuration();
            break;
        case Method::Time:
            RebuildSplinePath();
            CalculateMaxSpeed();
            break;
        default: Log::Warning("{} animation method is not supported!", static_cast<int>(m_Method));
    }
    UpdateTransform();
    UpdateStartOffsetT();
    if (autoplay && !IsNullOrEmptyContainer()) m_Playing = true;
}

void SplineAnimateModified::Tick(float delta) {
    // After a single run has finished, Play alone moves nothing: the normalised time must first
    // drop below 1, as Restart makes it.
    if (!m_Playing || (m_LoopMode == LoopMode::Once && m_NormalizedTime >= 1)) return;
    CalculateNormalizedTime(delta);
    UpdateTransform();
}

// The path holds pointers into the container's own vector, so they last only as long as that
// vector's elements stay in place.
void SplineAnimateModified::RebuildSplinePath() {
    m_SplinePath.clear();
    m_SplineLengths.clear();
    if (!m_Target) return;
    float length = 0;
    for (const engine::Spline& spline : m_Target->Splines()) {
        m_SplinePath.push_back(&spline);
        // Measured through the container's world matrix, so its scale counts: a uniform scale of 2
        // doubles the length and with it the derived speed or duration.
        m_SplineLengths.push_back(NativeSpline(spline, m_Target->Owner().LocalToWorld()).length);
        length += m_SplineLengths.back();
    }
    m_SplineLength = length;
}

void SplineAnimateModified::RecalculateAnimationParameters() {
    RebuildSplinePath();
    switch (m_Method) {
        case Method::Speed: CalculateDuration(); break;
        case Method::Time: CalculateMaxSpeed(); break;
        default: Log::Warning("{} animation method is not supported!", static_cast<int>(m_Method));
    }
}

// A quadratic ease peaks at twice its average speed, hence the factor 2. A length of 20 over 4
// seconds gives 5 units a second without easing and 10 with it.
void SplineAnimateModified::CalculateMaxSpeed() {
    if (m_SplineLength < 0) RebuildSplinePath();
    // Written as a negation so that a length that is not a number is turned away too, along with
    // one still unmeasured.
    if (!(m_SplineLength >= 0)) return;
    switch (m_EasingMode) {
        case EasingMode::None: m_MaxSpeed = m_SplineLength / m_Duration; break;
        case EasingMode::EaseIn:
        case EasingMode::EaseOut:
        case EasingMode::EaseInOut: m_MaxSpeed = 2 * m_SplineLength / m_Duration; break;
        default: Log::Warning("{} animation easing mode is not supported!", static_cast<int>(m_EasingMode));
    }
}

// The inverse of CalculateMaxSpeed: 20 units at a maximum of 5 take 4 seconds without easing and 8
// with it.
void SplineAnimateModified::CalculateDuration() {
    if (m_SplineLength < 0) RebuildSplinePath();
    if (!(m_SplineLength >= 0)) return;
    switch (m_EasingMode) {
        case EasingMode::None: m_Duration = m_SplineLength / m_MaxSpeed; break;
        case EasingMode::EaseIn:
        case EasingMode::EaseOut:
        case EasingMode::EaseInOut: m_Duration = 2 * m_SplineLength / m_MaxSpeed; break;
        default: Log::Warning("{} animation easing mode is not supported!", static_cast<int>(m_EasingMode));
    }
}

// Finds the seconds spent in the current pass, divides them by the pass's duration and then
// applies the easing. Looping with a duration of 4 and 5 seconds elapsed leaves 1 second, a share
// of 0.25 before easing.
void SplineAnimateModified::CalculateNormalizedTime(float deltaTime) {
    const float previous = m_ElapsedTime;
    m_ElapsedTime += deltaTime;
    const float e = m_ElapsedTime;
    float d = m_Duration;
    float a = 0;
    switch (m_LoopMode) {
        case LoopMode::Once: a = std::min(e, d); break;
        case LoopMode::Loop:
            a = std::fmod(e, d);
            UpdateEndReached(previous, d);
            break;
        case LoopMode::LoopEaseInOnce:
            // An eased-in first pass ends at twice its average speed, so later passes take half
            // the time to keep that speed. With a duration of 4, the first pass takes 4 seconds
            // and the following ones 2 seconds each, without easing.
            if (EasesIn(m_EasingMode) && d <= e) d *= 0.5f;
            a = std::fmod(e, d);
            UpdateEndReached(previous, d);
            break;
        case LoopMode::PingPong:
            // Each turn counts as an end, so Completed is raised at both ends of the path.
            UpdateEndReached(previous, d);
            a = PingPong(e, d);
            break;
        default: Log::Warning("{} animation loop mode is not supported!", static_cast<int>(m_LoopMode));
    }
    a /= d;
    if (m_LoopMode == LoopMode::LoopEaseInOnce) {
        if (EasesIn(m_EasingMode) && d > e) a = EaseInQuadratic(a);
    } else {
        a = Ease(a, m_EasingMode);
    }
    if (a != 0) {
        // Keeps whole passes that SetNormalizedTime may have put in: from 2.3, a new share of 0.5
        // gives 2.5. A share of exactly 0 resets the value to 0 instead.
        m_NormalizedTime = std::floor(m_NormalizedTime) + a;
        if (m_LoopMode == LoopMode::Once && m_NormalizedTime >= 1) {
            m_EndReached = true;
            m_Playing = false;
        }
    } else {
        m_NormalizedTime = 0;
    }
}

// Compares the number of whole passes before and after the step. With a duration of 4, going from
// 3.9 to 4.1 raises it from 0 to 1. A long step across several ends still sets the flag once.
void SplineAnimateModified::UpdateEndReached(float previousTime, float currentDuration) {
    m_EndReached = static_cast<long long>(std::floor(previousTime / currentDuration)) <
                   static_cast<long long>(std::floor(m_ElapsedTime / currentDuration));
}

void SplineAnimateModified::UpdateTransform() {
    if (!m_Target) return;
    Vec3 position;
    Quat rotation;
    EvaluatePositionAndRotation(position, rotation);
    AnimatedPosition = position;
    // Without alignment the stored rotation keeps its last value, while the events carry the
    // owner's current rotation.
    if (m_AlignmentMode != AlignmentMode::None) AnimatedRotation = rotation;
    onUpdated(position, rotation);
    Updated(position, rotation);
    // Completed comes after the pose events, so its handlers find the final pose in place. The
    // flag is cleared first because a handler may call Restart, which comes back here and would
    // otherwise raise it again.
    if (m_EndReached) {
        m_EndReached = false;
        Completed();
    }
}

// Walks the splines, taking off each length until the distance fits. With lengths 10 and 30, a
// share of 0.5 is 20 units: 10 are used up by the first spline, and the other 10 are a third of
// the second. An exact boundary belongs to the end of the earlier spline.
std::pair<const engine::Spline*, float> SplineAnimateModified::Locate(float u) const {
    if (m_SplinePath.empty()) return {nullptr, 0};
    float remaining = Clamp01(u) * m_SplineLength;
    for (size_t i = 0; i < m_SplinePath.size(); ++i) {
        const float length = m_SplineLengths[i];
        if (remaining <= length) return {m_SplinePath[i], length > 0 ? remaining / length : 0};
        remaining -= length;
    }
    // Reached when rounding leaves a little distance over after the last spline.
    return {m_SplinePath.back(), 1};
}

// Needs a container, which UpdateTransform has checked. With no measured path it answers with the
// container's own position.
Vec3 SplineAnimateModified::PathPosition(float u) const {
    const auto [spline, fraction] = Locate(u);
    return spline ? m_Target->Owner().TransformPoint(spline->Position(fraction)) : m_Target->Owner().Position();
}

Vec3 SplineAnimateModified::PathTangent(float u) const {
    const auto [spline, fraction] = Locate(u);
    return spline ? m_Target->Owner().TransformVector(spline->Tangent(fraction)) : Vec3(0, 0, 0);
}

void SplineAnimateModified::EvaluatePositionAndRotation(Vec3& position, Quat& rotation) const {
    const float u = GetLoopInterpolation(true);
    position = PathPosition(u);
    rotation = IdentityRotation;
    // Undoes the object's chosen forward and up axes, so that those axes end up along the path's
    // directions when this is multiplied in last.
    const Quat remap = Inverse(LookRotation(AxisVector(m_ObjectForwardAxis), AxisVector(m_ObjectUpAxis)));
    if (m_AlignmentMode == AlignmentMode::None) {
        rotation = Owner().Rotation();
        return;
    }
    Vec3 forward = Vector::Forward;
    Vec3 up = Vector::Up;
    switch (m_AlignmentMode) {
        case AlignmentMode::SplineObject:
            forward = m_Target->Owner().Rotation() * forward;
            up = m_Target->Owner().Rotation() * up;
            break;
        case AlignmentMode::SplineElement:
            forward = PathTangent(u);
            // A tangent can vanish where a control point meets its end point, so the direction is
            // taken a hundredth of the path further on, or further back at the end: 0.5 looks at
            // 0.51, and 1 at 0.99.
            if (Length(forward) == 0) forward = PathTangent(u < 1 ? std::min(u + 0.01f, 1.0f) : u - 0.01f);
            forward = Length(forward) <= 0.00001f ? Vec3(0, 0, 0) : Normalized(forward);
            // The paths carry no twist of their own: up is the container's.
            up = m_Target->Owner().Rotation() * Vector::Up;
            break;
        default: Log::Warning("{} animation alignment mode is not supported!", static_cast<int>(m_AlignmentMode));
    }
    // The position is already set at this point, so bad directions cost only the rotation, which
    // stays the identity.
    if (!IsFinite(forward) || !IsFinite(up)) {
        Log::Error(
            "Trying to EvaluatePositionAndRotation with invalid parameters. Please check the SplineAnimate "
            "component.");
        return;
    }
    rotation = LookRotation(forward, up) * remap;
}

float SplineAnimateModified::GetLoopInterpolation(bool offset) const {
    // The sum can pass the end of the path, as 0.9 with an offset of 0.25 gives 1.15, so it is
    // wrapped before use.
    return WrapPathShare(m_NormalizedTime + (offset ? m_StartOffsetT : 0));
}

// Logs an error each time it answers true, so callers need not report the refusal themselves.
bool SplineAnimateModified::IsNullOrEmptyContainer() const {
    if (m_Target && !m_Target->Splines().empty()) return false;
    Log::Error("{} ({})", k_EmptyContainerError, Owner().Name());
    return true;
}

}  // namespace fernwick
