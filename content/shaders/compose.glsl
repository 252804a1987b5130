// The scene with its glow, at the size of the screen.
#include "shaders/include/cover.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GlowTex;
uniform float _GlowStrength;

void main() {
#ifdef RESIZE
    o_Color = texture(_MainTex, v_UV);
#else
    o_Color = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
#endif
#ifdef GLOW
    // What glows already gets less, so that a wide lit panel keeps its colour.
    o_Color.rgb += texture(_GlowTex, v_UV).rgb * _GlowStrength * (1.0 - o_Color.rgb) * (0.25 + 0.75 * o_Color.a);
#endif
#ifndef KEEP_ALPHA
    o_Color.a = 1.0;
#endif
}
#endif
