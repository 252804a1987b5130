// The scene with its glow, at the size of the screen.
#include "shaders/include/cover.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GlowTex;
uniform float _GlowStrength;

uniform vec2 _Step;

// Neighbours in the club often differ in hue more than in brightness, so red and blue count for more than the eye's due.
const vec3 ToneWeights = vec3(0.35, 0.45, 0.2);

// Which way an edge runs, from how the tone changes between the four corners of the pixel: a step along it, in texels.
vec2 AlongEdge(float rising, float falling) {
    vec2 along = vec2(falling - rising, falling + rising);
    vec2 size = abs(along);
    return clamp(along / (min(size.x, size.y) * 2.0 + 0.12 * max(size.x, size.y) + 0.02), -1.3, 1.3) * 0.6;
}

#ifdef RESIZE
float Tone(vec2 uv) { return dot(texture(_MainTex, uv).rgb, ToneWeights); }

// Blurs along the edge, never across it.
vec4 Filtered() {
    vec2 corner = _Step * 0.5;
    float rising = Tone(v_UV + corner) - Tone(v_UV - corner);
    float falling = Tone(v_UV + vec2(corner.x, -corner.y)) - Tone(v_UV + vec2(-corner.x, corner.y));
    vec2 along = AlongEdge(rising, falling) * _Step;
    return 0.5 * (texture(_MainTex, v_UV + along) + texture(_MainTex, v_UV - along));
}
#else
// The same filter where texels and pixels coincide, from the nine texels around the pixel, each read once. A software
// renderer pays for every filtered read, and the six of the general case cost it three times as much.
vec4 Filtered() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(_MainTex, 0) - 1;
    vec4 texels[9];
    float tones[9];
    for (int row = 0; row < 3; ++row) {
        int y = clamp(at.y + row - 1, 0, last.y);
        for (int column = 0; column < 3; ++column) {
            vec4 texel = texelFetch(_MainTex, ivec2(clamp(at.x + column - 1, 0, last.x), y), 0);
            texels[row * 3 + column] = texel;
            tones[row * 3 + column] = dot(texel.rgb, ToneWeights);
        }
    }
    // A corner's tone is the mean of the four texels that meet there.
    float bottomLeft = tones[0] + tones[1] + tones[3] + tones[4];
    float bottomRight = tones[1] + tones[2] + tones[4] + tones[5];
    float topLeft = tones[3] + tones[4] + tones[6] + tones[7];
    float topRight = tones[4] + tones[5] + tones[7] + tones[8];
    vec2 along = AlongEdge((topRight - bottomLeft) * 0.25, (bottomRight - topLeft) * 0.25);
    // Both reads along the edge, less than a texel away, blended by hand: the weights of each column and row.
    vec2 side = abs(along);
    vec3 ahead = vec3(along.x < 0.0 ? side.x : 0.0, 1.0 - side.x, along.x > 0.0 ? side.x : 0.0);
    vec3 up = vec3(along.y < 0.0 ? side.y : 0.0, 1.0 - side.y, along.y > 0.0 ? side.y : 0.0);
    vec4 sum = vec4(0.0);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            sum += texels[row * 3 + column] * (ahead[column] * up[row] + ahead[2 - column] * up[2 - row]);
        }
    }
    return 0.5 * sum;
}
#endif

#ifdef GRADE
uniform float _ExposureLerp;
uniform float _Contrast;
uniform float _Saturation;
uniform float _HueShift;

// The trip's look: light pushed up towards white, then contrast and colour scaled about the middle grey, and the
// hue turned about the grey axis, all in a few sums.
vec3 Grade(vec3 color) {
    color = mix(color, 1.0 - (1.0 - color) * (1.0 - color), _ExposureLerp);
    color = (color - 0.5) * _Contrast + 0.5;
    color = mix(vec3(dot(color, vec3(0.299, 0.587, 0.114))), color, _Saturation);
    float angle = radians(_HueShift);
    const vec3 grey = vec3(0.57735027);
    color = color * cos(angle) + cross(grey, color) * sin(angle) + grey * dot(grey, color) * (1.0 - cos(angle));
    return clamp(color, 0.0, 1.0);
}
#endif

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
#ifdef GRADE
    o_Color.rgb = Grade(o_Color.rgb);
#endif
#ifndef KEEP_ALPHA
    o_Color.a = 1.0;
#endif
}
#endif
