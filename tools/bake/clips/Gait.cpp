/*
 * Adds one moment of a walk or run to a pose, working from the number of cycles done so far. The
 * root advances evenly, while legs, arms and torso follow a cycle that a limp may distort. Both
 * sides share one leg routine, half a cycle apart, and every amount is added, so keys and waves
 * beneath still show.
 */
#include "bake/clips/Gait.h"

namespace bake::clips {
namespace {

/// A foot lands less far ahead of the hips than it leaves behind them, since it rolls off its toes.
constexpr float LandingShare = 0.44f;

float Cosine(float cycles) { return std::cos(TwoPi * cycles); }

/// From 0 up to 1 at `peak`, and down to 0 again.
float Hump(float t, float peak) {
    // The two halves meet at 1. The peak must lie strictly between 0 and 1, as each half divides
    // by its own share.
    return t < peak ? std::sin(Pi / 2 * t / peak) : SmoothStep(1, 0, InverseLerp(peak, 1, t));
}

}  // namespace

void Gait::AddTo(Controls& pose, float progress) const {
    const float cycle = progress * cycles;
    const Vec3 travelled = Euler(0, direction, 0) * Vector::Forward * (cycle * stride);
    clips::AddTo(pose, "root.x", travelled.x);
    clips::AddTo(pose, "root.z", travelled.z);

    // A limper lingers on the good leg and hurries over the sore one.
    const float uneven = cycle - 0.055f * limp * (1 - Cosine(cycle - 0.05f)) + 0.055f * limp * (1 - Cosine(0.05f));
    // The limp's last term cancels its offset at the start, so the uneven cycle agrees with the
    // even one at every whole cycle and loops still close.
    for (const Side side : BothSides) AddLeg(pose, side, uneven);
    AddTorso(pose, uneven);
}

void Gait::AddLeg(Controls& pose, Side side, float cycle) const {
    const float own = side == Side::Left ? cycle : cycle - 0.5f;
    const float phase = Repeat(own, 1);
    const float planted = Min(phase / stance, 1);
    const float swing = InverseLerp(stance, 1, phase);
    const float stiffness = side == Side::Right ? limp : 0;

    // While the foot is down, cycle minus phase is constant, so the distance is too. With the
    // default stride and stance, the left foot lands 0.27 m ahead; it leaves when the root has
    // gone 0.62 m, and so is 0.35 m behind. The swing then adds one stride, just what the next
    // cycle begins with.
    const float distance = stride * (cycle - phase + stance * LandingShare + SmoothStep(0, 1, swing));
    const Vec3 heading = Euler(0, direction - facing, 0) * Vector::Forward;
    const Vec3 place = OnSide(side, heading * distance);

    // The heel goes from -heelStrike to flat in the first quarter of the stance and rises to
    // toeOff in the second half. The swing starts and ends at those same angles, so the foot never
    // snaps.
    const float leaving = toeOff * Square(InverseLerp(0.5f, 1, planted));
    const float onGround = SmoothStep(-heelStrike, 0, planted / 0.25f) + leaving;
    const float inAir = toeOff * (1 + 0.3f * Hump(Min(swing / 0.5f, 1), 0.3f));
    const float heel = swing > 0 ? SmoothStep(inAir, -heelStrike, InverseLerp(0.1f, 0.92f, swing)) : onGround;

    const auto add = [&](const std::string& control, float amount) { clips::AddTo(pose, control, amount); };
    const std::string leg = LegOf(side);
    add(leg + ".x", place.x + (swingOut + 0.09f * stiffness) * Square(std::sin(Pi * swing)));
    add(leg + ".y", lift * (1 - 0.6f * stiffness) * Hump(swing, liftPeak));
    add(leg + ".z", place.z);
    // Stepping backwards reverses the roll and weakens it: 38 degrees become -22.8. A purely
    // sideways step keeps the foot flat.
    add(leg + ".heel", heel * (1 - 0.6f * stiffness) * (heading.z > 0 ? heading.z : 0.6f * heading.z));
    add(leg + ".orbit", facing * Outwards(side));

    // The arm is back when the leg on its own side is ahead, hence the minus sign.
    const float ahead = -Cosine(own + 0.04f) * heading.z;
    const std::string arm = ArmOf(side);
    add(arm + ".forward", armSwing * ahead);
    // Adding 1 keeps this from ever going below 0: a swing of 14 closes the elbow by 0 to 28
    // degrees.
    add(arm + ".elbow", elbowSwing * (1 + ahead));
    add(arm + ".twist", -0.3f * armSwing * Max(ahead, 0));
    add(arm + ".reach", 0.15f * armSwing * ahead);
}

void Gait::AddTorso(Controls& pose, float cycle) const {
    const auto add = [&](const char* control, float amount) { clips::AddTo(pose, control, amount); };
    // Zero when the left foot is halfway through its stance, so `onLeft` is 1 there and -1 half a
    // cycle later, over the right foot.
    const float overFoot = cycle - stance / 2;
    const float onLeft = Cosine(overFoot);
    const float onSoreLeg = limp * Square(Max(-onLeft, 0));
    const float leftAhead = Cosine(cycle + 0.03f) * std::cos((direction - facing) * DegToRad);
    const float footfall = Cosine(2 * (cycle - 0.1f));

    add("hips.x", -sway * onLeft);
    // The doubled cycle makes the hips bounce once for each foot.
    add("hips.y", bounce * Cosine(2 * overFoot) - crouch - 0.06f * onSoreLeg);
    add("hips.turn", facing + hipTurn * leftAhead);
    add("hips.lean", hipDrop * Cosine(overFoot + 0.08f));
    // The spine must first undo the turn of the hips: with both turns at 8, hips at 8 and spine at
    // -16 leave the chest at -8.
    add("spine.turn", -0.6f * facing - (hipTurn + shoulderTurn) * leftAhead);
    add("spine.lean", -hipDrop * Cosine(overFoot + 0.08f) - rock * onLeft + 12 * onSoreLeg);
    add("spine.bend", nod * footfall + 9 * onSoreLeg);
    add("head.bend", nod * footfall);
}

}  // namespace bake::clips
