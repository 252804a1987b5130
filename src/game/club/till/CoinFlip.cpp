/*
 * Passes a coin along a row of fingertips. CoinFlip turns its flip value into one angle and hands
 * it to every finger; each RotateAroundPoint maps that angle through its own limits to a step from
 * 0 to 1 and swings its object over a half circle. The coin then chases the finger that is in
 * mid-swing.
 */
#include "game/club/till/CoinFlip.h"

namespace fernwick {
namespace {

// Not quite pi: the finger's bend and the coin's pace were tuned with it.
constexpr float RoughPi = 3.14f;

}  // namespace

void RotateAroundPoint::Describe(Schema<RotateAroundPoint>& schema) {
    using Self = RotateAroundPoint;
    schema.Field("point", &Self::point)
        .Field("radius", &Self::radius)
        .Field("speed", &Self::speed)
        .Field("changeAngle", &Self::changeAngle)
        .Field("updateLimits", &Self::updateLimits)
        .Field("fingerRoot", &Self::fingerRoot)
        .Field("fingerAngleOffset", &Self::fingerAngleOffset)
        .Field("inverse", &Self::inverse)
        .Method("SaveFingerRot", &Self::SaveFingerRot);
}

void RotateAroundPoint::Awake() { SaveFingerRot(); }

void RotateAroundPoint::SaveFingerRot() {
    // Update applies the bend to this saved rest pose, so it doesn't build up from frame to frame.
    // Saving during a bend would make the bent pose the new rest.
    if (fingerRoot) defultFingerRot = fingerRoot->LocalRotation();
}

void RotateAroundPoint::Update() {
    if (!point) return;
    if (changeAngle) angle += Time::DeltaTime() * speed;
    const float span = updateLimits.y - updateLimits.x;
    // With limits 3 and 7, an angle of 5 gives 0.5. Equal limits give 0 instead of dividing by
    // zero.
    step = span == 0 ? 0 : Clamp01((angle - updateLimits.x) / span);
    if (fingerRoot) {
        // The sine bends the finger most at half a step and brings it back to about rest at the
        // end.
        fingerRoot->SetLocalRotation(defultFingerRot *
                                     AngleAxis(std::sin(step * RoughPi) * fingerAngleOffset, Vector::Forward));
    }
    // The path runs from +Z over +Y to -Z, each at the radius.
    const float half = step * Pi;
    const Vec3 local(0, radius * std::sin(half), radius * std::cos(half));
    Owner().SetLocalPosition(local);
    // A radius near zero leaves no direction to normalise.
    if (Length(local) < 0.00001f) {
        Owner().SetLocalRotation(LookRotation(Vec3(), Vector::Right));
        return;
    }
    const Vec3 facing = Normalized(local) * (inverse ? 1.0f : -1.0f);
    Owner().SetLocalRotation(LookRotation(facing, Vector::Right));
}

void CoinFlip::Describe(Schema<CoinFlip>& schema) {
    using Self = CoinFlip;
    schema.Field("movePoints", &Self::movePoints)
        .Field("rotateAroundPoints", &Self::rotateAroundPoints)
        .Required("coinTransform", &Self::coinTransform)
        .Field("moveSpeed", &Self::moveSpeed)
        .Field("changeIndexThreshold", &Self::changeIndexThreshold)
        .Field("flip", &Self::flip)
        .Method("ResetPos", &Self::ResetPos);
}

int CoinFlip::RealIndex() const {
    const int count = static_cast<int>(movePoints.size());
    // The remainder of a negative index is negative, so the count is added: with 4 points, -1
    // becomes 3.
    return count == 0 ? 0 : ((moveIndex % count) + count) % count;
}

// Each fingertip works out its swing in its own update, which may come after this one: the coin may follow a step
// that is a frame old.
void CoinFlip::Update() {
    if (rotateAroundPoints.empty() || !coinTransform) return;
    for (const Ref<RotateAroundPoint>& finger : rotateAroundPoints) {
        // A flip of 0.375 gives 4.71, halfway for a finger with limits 3.14 and 6.28.
        if (finger) finger->SetAngle(flip * RoughPi * 4);
    }
    Ref<RotateAroundPoint> target = rotateAroundPoints.front();
    for (const Ref<RotateAroundPoint>& finger : rotateAroundPoints) {
        // If several are in mid-swing the last in the list wins; if none is, the first finger is
        // the target.
        if (finger && finger->Step() > 0 && finger->Step() < 0.999f) target = finger;
    }
    if (!target) return;
    // Capped at 1, so a long frame lands on the tip and doesn't pass it.
    const float fraction = Clamp01(Time::DeltaTime() * moveSpeed);
    const SceneObject& tip = target->Owner();
    coinTransform->SetPosition(Lerp(coinTransform->Position(), tip.Position(), fraction));
    coinTransform->SetRotation(Slerp(coinTransform->Rotation(), tip.Rotation(), fraction));
}

}  // namespace fernwick
