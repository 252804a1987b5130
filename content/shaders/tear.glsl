// A tear drop: pulled out behind it as it falls, bright at its rim, and shrinking away as it dissolves.
#include "shaders/include/common.glsl"

VARYING vec4 v_Color;
VARYING vec3 v_Normal;
VARYING vec3 v_World;

#ifdef VERTEX
uniform vec4 _BaseColor;
uniform vec4 _Velocity;
uniform float _Dissolve;
uniform float _Seed;
uniform float _Stretch;

void main() {
    vec3 center = WorldPosition(vec3(0.0));
    vec3 world = center + (WorldPosition(a_Position) - center) * (1.0 - 0.7 * Saturate(_Dissolve));
    float speed = length(_Velocity.xyz);
    if (speed > 0.01) {
        vec3 along = _Velocity.xyz / speed;
        float behind = max(-dot(world - center, along), 0.0);
        world -= along * behind * min(speed * _Stretch, 2.5);
    }
    // Each drop wobbles a little in its own time.
    world += (world - center) * 0.12 * sin(_Time * 9.0 + _Seed);
    v_Color = _BaseColor;
    v_Color.a *= 1.0 - Saturate(_Dissolve);
    v_Normal = WorldNormal(a_Normal);
    v_World = world;
    gl_Position = ClipPosition(world);
}
#else
uniform vec4 _RimColor;

void main() {
    vec3 toEye = normalize(_CameraPosition - v_World);
    float rim = pow(1.0 - Saturate(dot(normalize(v_Normal), toEye)), 2.0);
    float glint = pow(Saturate(dot(reflect(-toEye, normalize(v_Normal)), normalize(vec3(0.3, 0.9, 0.2)))), 24.0);
    o_Color = vec4(mix(v_Color.rgb, _RimColor.rgb, rim) + glint, mix(v_Color.a, 1.0, rim * 0.6) * v_Color.a);
}
#endif
