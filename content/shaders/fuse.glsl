// A fuse that burns down: the cord in _BaseColor, gone from its tip for _ClipThreshold of its length, and glowing
// just behind where it burns. _ClipRange gives the object's X at the tip and at the far end of the cord.
#include "shaders/include/common.glsl"

VARYING float v_Along;
VARYING vec4 v_Color;

#ifdef VERTEX
uniform vec4 _ClipRange;

void main() {
    v_Along = (a_Position.x - _ClipRange.x) / (_ClipRange.y - _ClipRange.x);
    v_Color = a_Color;
    gl_Position = ClipPosition(WorldPosition(a_Position));
}
#else
uniform vec4 _BaseColor;
uniform vec4 _EmberColor;
uniform float _ClipThreshold;

void main() {
    if (v_Along < _ClipThreshold) discard;
    float ember = _ClipThreshold > 0.0 ? 1.0 - smoothstep(0.0, 0.15, v_Along - _ClipThreshold) : 0.0;
    vec3 color = mix(_BaseColor.rgb * v_Color.rgb, _EmberColor.rgb, ember);
    o_Color = vec4(color, GlowAlpha(ember));
}
#endif
