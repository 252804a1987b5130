/*
 * Advances one fixture by a time step: the head's swing first, then the flash and colours, then
 * the beams and their spots. PlaceBeams uses the rotation that Swing has just found, so that order
 * matters. Each index writes only its own fixture, which lets the indexes run in parallel.
 */
#include "game/club/stroboscopes/StroboscopeUpdateJob.h"

namespace fernwick {
namespace {

// Raises the spot slightly so that it doesn't lie in the same plane as the surface.
constexpr Vec3 ShadowLift{0, 0.005f, 0};

}  // namespace

std::optional<Vec3> StroboscopeUpdateJob::Surface::Hit(Vec3 origin, Vec3 direction) const {
    // A level ray never crosses a level surface, and would divide by zero below.
    if (direction.y == 0) return {};
    // From height 3 with a direction y of -0.6, a surface at 0 is 5 away. A negative distance lies
    // behind the ray and is refused below.
    const float distance = (center.y - origin.y) / direction.y;
    const Vec3 hit = origin + distance * direction;
    const Vec2 offset = Abs(ToXz(hit - center));
    if (distance > 0 && offset.x <= size.x / 2 && offset.y <= size.y / 2) return hit;
    return {};
}

void StroboscopeUpdateJob::Run(int index) const {
    NativeStroboscope& fixture = stroboscopes[index];
    Swing(fixture);
    Flash(fixture);
    PlaceBeams(fixture);
}

void StroboscopeUpdateJob::Swing(NativeStroboscope& fixture) const {
    const StroboscopeSettings& settings = fixture.settings;
    fixture.lifeTime += deltaTime * settings.sinTimeStrength;
    // The sine is mapped to 0..1, so the pace varies between a standstill and rotateSpeed.
    fixture.rotateTime += (std::sin(fixture.lifeTime) + 1) / 2 * deltaTime * settings.rotateSpeed;
    // A rotateTime of 1.25 gives 0.75: a quarter of the way back.
    fixture.headRotation =
        Slerp(Euler(-settings.rotateAngle), Euler(settings.rotateAngle), PingPong(fixture.rotateTime, 1));
}

void StroboscopeUpdateJob::Flash(NativeStroboscope& fixture) const {
    const StroboscopeSettings& settings = fixture.settings;
    fixture.colorTime += deltaTime * settings.colorChangeSpeed;
    fixture.currentAlphaSwitchTime += deltaTime;
    // Colours and lit states change only at a flash, so both beams stay unseen until the first.
    if (!settings.alphaSwitch || fixture.currentAlphaSwitchTime <= settings.alphaSwitchDuration) return;

    fixture.currentAlphaSwitchTime = 0;
    fixture.alphaSwitchState = !fixture.alphaSwitchState;
    const auto light = [&](int beam, const Gradient& gradient, bool lit) {
        const Color color = gradient.Evaluate(PingPong(fixture.colorTime, 1));
        fixture.lines[beam].color = color;
        fixture.shadows[beam].color = color.WithAlpha(settings.alphaShadow);
        fixture.lines[beam].data.x = fixture.shadows[beam].data.x = lit ? 1 : 0;
    };
    light(0, settings.stroboLineGradientA, fixture.alphaSwitchState);
    light(1, settings.stroboLineGradientB, !fixture.alphaSwitchState);
}

void StroboscopeUpdateJob::PlaceBeams(NativeStroboscope& fixture) const {
    const Mat4 head = fixture.mount * Trs(Vector::Zero, fixture.headRotation, fixture.headScale);
    for (int i = 0; i < Stroboscope::BeamCount; ++i) {
        fixture.lines[i].transform = head * beams[i].localTransform;

        const Vec3 origin = TransformPoint(head, beams[i].raycastOrigin);
        const Vec3 direction = Normalized(TransformVector(head, beams[i].raycastDirection));
        // The pad is tried first and wins wherever both are hit. If neither is, the spot keeps its
        // last place.
        std::optional<Vec3> hit = dancePad.Hit(origin, direction);
        if (!hit) hit = floor.Hit(origin, direction);
        if (hit) fixture.shadows[i].transform = Trs(*hit + ShadowLift, Euler(90, 0, 0), Vec3(shadowSize));
    }
}

}  // namespace fernwick
