// The scene with its glow, at the size of the screen.
#include "shaders/include/cover.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GlowTex;
uniform float _GlowStrength;

uniform vec2 _Step;

// Neighbours in the club often differ in hue more than in brightness, so red and blue count for more than the eye's due.
float Tone(vec2 uv) { return dot(texture(_MainTex, uv).rgb, vec3(0.35, 0.45, 0.2)); }

// Finds which way an edge runs from the four corners of the pixel, and blurs along it, never across.
vec4 Filtered() {
    vec2 corner = _Step * 0.5;
    float rising = Tone(v_UV + corner) - Tone(v_UV - corner);
    float falling = Tone(v_UV + vec2(corner.x, -corner.y)) - Tone(v_UV + vec2(-corner.x, corner.y));
    vec2 along = vec2(falling - rising, falling + rising);
    vec2 size = abs(along);
    along = clamp(along / (min(size.x, size.y) * 2.0 + 0.12 * max(size.x, size.y) + 0.02), -1.3, 1.3) * _Step * 0.6;
    return 0.5 * (texture(_MainTex, v_UV + along) + texture(_MainTex, v_UV - along));
}

void main() {
#if defined(FILTER_EDGES)
    o_Color = Filtered();
#elif defined(RESIZE)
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
