// A charge gauge: lit in _BaseColor from the back of the strip up to _Fill of its length along the object's Z, from
// _FillRange.x to _FillRange.y metres, and dark beyond. The lit part glows.
#include "shaders/include/common.glsl"

VARYING float v_Along;

#ifdef VERTEX
uniform vec4 _FillRange;

void main() {
    v_Along = (a_Position.z - _FillRange.x) / (_FillRange.y - _FillRange.x);
    gl_Position = ClipPosition(WorldPosition(a_Position));
}
#else
uniform vec4 _BaseColor;
uniform vec4 _EmptyColor;
uniform float _Fill;

void main() {
    float lit = step(v_Along, _Fill);
    o_Color = vec4(mix(_EmptyColor.rgb, _BaseColor.rgb, lit), GlowAlpha(lit));
}
#endif
