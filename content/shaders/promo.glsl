// A promotion screen: the picture leaving slides out to the left as the one arriving slides in from the right, by
// _GlobalPromoLerp, which every screen shares. It shines on its own.
#include "shaders/include/common.glsl"

VARYING vec2 v_UV;
VARYING float v_GlowAlpha;

#ifdef VERTEX
uniform float _Glow;

void main() {
    v_UV = a_UV0.xy;
    v_GlowAlpha = GlowAlpha(_Glow);
    gl_Position = ClipPosition(WorldPosition(a_Position));
}
#else
uniform sampler2D _PromoTextureA;
uniform sampler2D _PromoTextureB;
uniform float _GlobalPromoLerp;
uniform vec4 _BaseColor;

void main() {
    float slide = smoothstep(0.0, 1.0, clamp(_GlobalPromoLerp, 0.0, 1.0));
    float u = v_UV.x + slide;
    vec4 leaving = texture(_PromoTextureA, vec2(u, v_UV.y));
    vec4 arriving = texture(_PromoTextureB, vec2(u - 1.0, v_UV.y));
    o_Color = (u < 1.0 ? leaving : arriving) * _BaseColor;
    o_Color.a = v_GlowAlpha;
}
#endif
