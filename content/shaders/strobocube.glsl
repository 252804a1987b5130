// A pane of the dance floor: a mirrored tunnel of light under glass. The vertex stage plays the light show, and no pane
// pulses faster than the beat. The instance gives its column and row, its weight, and when that last changed.
#include "shaders/include/common.glsl"
#include "shaders/include/noise.glsl"

VARYING vec2 v_Place;  // -1 to 1 across the pane
VARYING vec3 v_ToEye;
VARYING vec4 v_Light;  // its colour, and how brightly it burns

#ifdef VERTEX
uniform vec4 _ColorA;
uniform vec4 _ColorB;
uniform vec4 _ColorC;
uniform vec4 _ColorD;
uniform vec4 _StepColor;
uniform float _Tempo;
uniform float _Afterglow;

const float BeatsInShow = 16.0;

vec3 Ink(float index) {
    float i = mod(floor(index), 4.0);
    return (i < 1.0 ? _ColorA : i < 2.0 ? _ColorB : i < 3.0 ? _ColorC : _ColorD).rgb;
}

// Bands that travel towards higher `phase`, each with a bright front and a long tail.
vec4 Bands(float phase) {
    float along = fract(phase);
    return vec4(Ink(phase), smoothstep(0.0, 0.12, along) * (1.0 - smoothstep(0.45, 0.95, along)));
}

vec4 Show(float number, vec2 cell, float beat) {
    vec2 p = cell - 4.5;
    float show = mod(number, 5.0);
    if (show < 1.0) return Bands(beat * 0.5 - (abs(p.x) + abs(p.y)) * 0.34);
    if (show < 2.0) return Bands(beat * 0.5 + atan(p.y, p.x) * 0.63662 - length(p) * 0.16);
    if (show < 3.0) {
        float own = Hash(vec3(cell * 7.0, 3.0));
        float phase = beat * 0.25 + own * 4.0;
        return vec4(Ink(Hash(vec3(cell * 7.0, floor(phase))) * 4.0), Bands(phase).a);
    }
    if (show < 4.0) return Bands(beat * 0.5 + (p.y + abs(p.x)) * 0.34);
    return Bands(beat * 0.5 - max(abs(p.x), abs(p.y)) * 0.34);
}

void main() {
#ifdef INSTANCED
    vec4 cube = a_InstanceData;
#else
    vec4 cube = vec4(0.0);
#endif
    float beat = _Time * _Tempo / 60.0;
    float number = floor(beat / BeatsInShow);
    v_Light = mix(Show(number - 1.0, cube.xy, beat), Show(number, cube.xy, beat), Saturate(mod(beat, BeatsInShow)));

    float trodden = max(cube.z, 1.0 - Saturate((_Time - cube.w) / _Afterglow));
    v_Light = mix(v_Light, vec4(_StepColor.rgb, 1.6), trodden);

    vec3 position = WorldPosition(a_Position);
    v_Place = sign(position - WorldPosition(vec3(0.0))).xz;
    v_ToEye = _CameraPosition - position;
    gl_Position = ClipPosition(position);
}
#else
uniform vec4 _GlassColor;
uniform vec4 _FrameColor;

// 0 in the middle and 1 on a square with round corners.
float Reach(vec2 p) { return length(max(abs(p) - 0.72, 0.0)) + min(max(abs(p.x), abs(p.y)), 0.72); }

void main() {
    float reach = Reach(v_Place);
    float blur = fwidth(reach) * 0.7 + 0.004;
    float lit = v_Light.a;

    // The lamp's reflections sink away below the glass.
    vec2 slant = -v_ToEye.xz / (v_ToEye.y + 0.35 * length(v_ToEye.xz)) * 0.11;
    float tunnel = 0.0;
    for (float depth = 1.0; depth < 3.5; ++depth) {
        float ring = abs(Reach(v_Place + slant * depth) - 0.86 + 0.17 * depth);
        tunnel += (1.0 - SoftStep(0.025, blur + 0.012 * depth, ring)) * (0.42 - 0.1 * depth);
    }
    float lamp = SoftStep(0.84, blur, reach);
    float wash = 0.04 + lit * (0.62 + 0.3 * reach * reach);
    vec3 pane = _GlassColor.rgb * (1.0 - Saturate(lit)) + v_Light.rgb * (wash + (tunnel + lamp * 0.5) * (0.55 + 0.45 * lit));
    pane += lamp * lit * 0.3;

    float frame = SoftStep(0.93, blur, reach);
    o_Color = vec4(mix(pane, _FrameColor.rgb + v_Light.rgb * lit * 0.12, frame), GlowAlpha(lit * (0.2 + 0.5 * lamp)));
}
#endif
