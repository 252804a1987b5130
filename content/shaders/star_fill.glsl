// A star that fills from its lowest point up: lit in _FillColor up to _FillAmount (0..1) of its height, from
// _FillRange.x to _FillRange.y metres along the object's Y, and in _EmptyColor above. A bright band rides on the level
// while it rises; the whole star glows a little, the lit part more, and a full star pulses.
#include "shaders/include/common.glsl"

VARYING float v_Along;
VARYING vec4 v_Color;

#ifdef VERTEX
uniform vec4 _FillRange;

void main() {
    v_Along = (a_Position.y - _FillRange.x) / (_FillRange.y - _FillRange.x);
    v_Color = a_Color;
    gl_Position = ClipPosition(WorldPosition(a_Position));
}
#else
uniform vec4 _FillColor;
uniform vec4 _EmptyColor;
uniform float _FillAmount;

void main() {
    float lit = step(v_Along, _FillAmount);
    float level = (1.0 - smoothstep(0.0, 0.06, abs(v_Along - _FillAmount))) * step(0.001, _FillAmount) * step(_FillAmount, 0.999);
    float pulse = step(0.999, _FillAmount) * (0.5 + 0.5 * sin(_Time * 12.0));
    vec3 color = mix(_EmptyColor.rgb, _FillColor.rgb, lit) * v_Color.rgb;
    color = mix(color, vec3(1.0), max(level * 0.8, pulse * 0.4));
    o_Color = vec4(color, GlowAlpha(max(max(lit * 0.8, level), 0.35)));
}
#endif
