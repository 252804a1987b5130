// The paint in an open tin. A dip sets off a ripple in one of two slots, which runs outwards and dies away.
#include "shaders/include/toon.glsl"

#ifdef VERTEX
void main() { EmitVertex(ReadVertex()); }
#else
uniform float _WaterSoftBodyTime;
uniform vec4 _HitPosition;
uniform vec4 _HitPosition1;
uniform float _SlapPower;
uniform float _SlapPower1;
uniform float _HitTime;
uniform float _HitTime1;
uniform float _SoftBodyHitRadius;
uniform float _SoftBodyHitRadius1;

float Ripple(vec3 hit, float power, float since, float radius) {
    if (since < 0.0 || radius <= 0.0) return 0.0;
    float away = distance(v_Position.xz, hit.xz);
    float front = since * 0.35;
    float band = exp(-abs(away - front) * 40.0) * step(away, radius + front);
    return sin((away - front) * 90.0) * band * abs(power) * exp(-since * 2.5);
}

void main() {
    ToonSurface surface = ReadSurface();
    float ripple = Ripple(_HitPosition.xyz, _SlapPower, _WaterSoftBodyTime - _HitTime, _SoftBodyHitRadius) +
                   Ripple(_HitPosition1.xyz, _SlapPower1, _WaterSoftBodyTime - _HitTime1, _SoftBodyHitRadius1);
    surface.color *= 1.0 + 0.25 * clamp(ripple, -1.0, 1.0);
    surface.gloss = max(surface.gloss, 0.6);
    o_Color = Shade(surface);
}
#endif
