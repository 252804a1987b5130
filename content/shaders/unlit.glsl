// Vertex colour times _BaseColor times _BaseMap. Vertex alpha is opacity here, not occlusion.
#include "shaders/include/common.glsl"

VARYING vec4 v_Color;
VARYING vec2 v_UV;
VARYING float v_GlowAlpha;

#ifdef VERTEX
uniform vec4 _BaseColor;
uniform vec4 _BaseMap_ST;
uniform float _Glow;

void main() {
    v_Color = a_Color * _BaseColor * InstanceColor();
    v_UV = TransformUV(a_UV0.xy, _BaseMap_ST);
    v_GlowAlpha = GlowAlpha(_Glow);
    gl_Position = ClipPosition(WorldPosition(a_Position));
}
#else
uniform sampler2D _BaseMap;
uniform float _Cutoff;

void main() {
    o_Color = v_Color;
#ifdef HAS_BaseMap
    o_Color *= texture(_BaseMap, v_UV);
#endif
#ifdef _ALPHATEST_ON
    if (o_Color.a < _Cutoff) discard;
#endif
#ifndef BLENDED
    o_Color.a = v_GlowAlpha;
#endif
}
#endif
