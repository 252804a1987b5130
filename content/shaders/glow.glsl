// Picks what glows out of the scene, or blurs it along _Step.
#include "shaders/include/cover.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GlowTex;
uniform vec2 _Step;

vec3 Glowing(vec2 offset) {
    vec4 scene = texture(_MainTex, v_UV + offset * _Step);
    return scene.rgb * (1.0 - scene.a);
}

vec3 Pair(float offset) {
    return texture(_MainTex, v_UV + _Step * offset).rgb + texture(_MainTex, v_UV - _Step * offset).rgb;
}

void main() {
#ifdef EXTRACT
    vec3 glow = 0.25 * (Glowing(vec2(-1, -1)) + Glowing(vec2(1, -1)) + Glowing(vec2(-1, 1)) + Glowing(vec2(1, 1)));
    // A neon tube is nearly white at its core, and its halo should not be.
    glow = max(mix(vec3(MaxOf(glow)), glow, 1.25), 0.0);
#else
    // Each sample falls between two texels, and so weighs both.
    vec3 glow = texture(_MainTex, v_UV).rgb * 0.2 + Pair(1.43) * 0.29 + Pair(3.33) * 0.11;
#endif
#ifdef ADD_FAR_GLOW
    glow = glow * 0.9 + texture(_GlowTex, v_UV).rgb * 1.1;
#endif
    o_Color = vec4(glow, 1.0);
}
#endif
