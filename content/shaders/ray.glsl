// A beam along a line: a white-hot core down its middle in a coloured glow, with bands that run along it as
// _MainTex_ST's offset moves. Added to what lies behind.
#include "shaders/include/common.glsl"

VARYING vec4 v_Color;
VARYING vec2 v_UV;

#ifdef VERTEX
uniform vec4 _BaseColor;
uniform vec4 _MainTex_ST;

void main() {
    v_Color = a_Color * _BaseColor * InstanceColor();
    v_UV = vec2(a_UV0.x * _MainTex_ST.x + _MainTex_ST.z, a_UV0.y);
    gl_Position = ClipPosition(WorldPosition(a_Position));
}
#else
uniform float _Bands;

void main() {
    float across = abs(v_UV.y * 2.0 - 1.0);
    float core = 1.0 - smoothstep(0.0, 0.3, across);
    float glow = 1.0 - smoothstep(0.15, 1.0, across);
    float bands = 0.55 + 0.45 * sin(v_UV.x * _Bands * 6.2831853);
    vec3 color = v_Color.rgb * glow * bands + vec3(0.9) * core;
    o_Color = vec4(color * v_Color.a, 1.0);
}
#endif
