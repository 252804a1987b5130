// Particles of every shape and blend, so that they all fit in one draw. Each instance brings its ParticleSprite, how
// additive it is and a random number. With a _BaseMap the picture is used in place of the shape.
#include "shaders/include/common.glsl"

VARYING vec4 v_Color;
VARYING vec2 v_UV;
flat VARYING vec4 v_Data;

#ifdef VERTEX
uniform vec4 _BaseColor;

void main() {
    vec3 world = WorldPosition(a_Position);
    v_Color = a_Color * _BaseColor * InstanceColor();
    v_UV = a_UV0.xy;
#ifdef INSTANCED
    v_Data = a_InstanceData;
#else
    v_Data = vec4(0.0);
#endif
#ifdef SOLID
    v_Color.a = _BaseColor.a * InstanceColor().a;
    v_Color.rgb *= 0.8 + 0.25 * dot(WorldNormal(a_Normal), vec3(0.3, 0.9, -0.3));
#else
    // One that drifts into the eye would blank the whole picture.
    v_Color.a *= smoothstep(0.08, 0.3, distance(WorldPosition(vec3(0.0)), _CameraPosition));
#endif
    gl_Position = ClipPosition(world);
}
#else
uniform sampler2D _BaseMap;

const float Tau = 6.2831853;

// Each shape gives its brightness, its whiteness and its coverage at a point in -1..1. `pixel` is a pixel's width.
float Inside(float edge, float pixel) { return Saturate(-edge / pixel); }

float Spot(vec2 p, vec2 center, float radius, float pixel) { return Inside(distance(p, center) - radius, pixel); }

vec3 Star(vec2 p, float pixel) {
    float fromTip = abs(mod(atan(p.x, p.y) + Tau / 10.0, Tau / 5.0) - Tau / 10.0);
    float edge = dot(length(p) * vec2(sin(fromTip), cos(fromTip)) - vec2(0.0, 1.0), vec2(0.891, 0.454));
    return vec3(mix(0.78, 1.0, Inside(edge + 0.09, pixel)), 0.45 * Inside(edge + 0.27, pixel), Inside(edge, pixel));
}

vec3 Droplet(vec2 p, float pixel) {
    vec2 q = vec2(abs(p.x), p.y + 0.38);
    const vec2 flank = vec2(0.9, 0.435);
    float edge = (dot(q, vec2(-flank.y, flank.x)) < 0.0 ? length(q) : dot(q, flank)) - 0.6;
    return vec3(mix(0.85, 1.0, Inside(edge + 0.12, pixel)), 0.7 * Spot(p, vec2(-0.2, -0.4), 0.17, pixel), Inside(edge, pixel));
}

vec3 Puff(vec2 p, float seed, float pixel) {
    float lobes = abs(sin(3.0 * atan(p.x, p.y) + seed * Tau));
    float radius = 0.76 + 0.17 * lobes + 0.06 * sin(2.0 * atan(p.x, p.y) + seed * 40.0);
    float lit = Inside(distance(p, vec2(-0.12, 0.2)) - radius * 0.88, 0.25);
    return vec3(mix(0.8, 1.0, lit), 0.0, Inside(length(p) - radius, max(pixel, 0.14)));
}

vec3 Sparkle(vec2 p, float pixel) {
    float edge = sqrt(abs(p.x)) + sqrt(abs(p.y)) - 1.0;
    float halo = 0.45 * pow(Saturate(1.0 - length(p) * 1.3), 2.0);
    return vec3(1.0, Saturate(-edge * 1.6 - 0.15), max(Inside(edge, pixel * 1.5), halo));
}

vec3 Bubble(vec2 p, float pixel) {
    float shine = Spot(p, vec2(-0.35, 0.4), 0.2, pixel);
    return vec3(1.0, shine, max(shine, Inside(length(p) - 1.0, pixel) * mix(0.15, 0.95, smoothstep(0.62, 0.92, length(p)))));
}

vec3 Heart(vec2 p, float pixel) {
    vec2 q = vec2(abs(p.x), p.y);
    float edge = min(distance(q, vec2(0.41, 0.3)) - 0.58, (q.x + abs(q.y + 0.11) - 0.82) * 0.707);
    return vec3(mix(0.8, 1.0, Inside(edge + 0.1, pixel)), 0.6 * Spot(p, vec2(-0.48, 0.42), 0.16, pixel), Inside(edge, pixel));
}

vec3 Shard(vec2 p, float seed, float pixel) {
    float across = p.x - (seed - 0.5) * (p.y + 1.0) * 0.8;
    float edge = max(abs(across) - 0.35 * (1.0 - p.y), -p.y - 0.7 + 0.4 * p.x);
    return vec3(1.0, 0.5 * Inside(across, pixel), Inside(edge, pixel));
}

vec3 Shape(int sprite, vec2 p, float seed, float pixel) {
    float radius = length(p);
    if (sprite == 0) return vec3(1.0, 0.0, Inside(radius - 1.0, pixel));
    if (sprite == 1) return vec3(1.0, 0.0, Inside(abs(radius - 0.9) - 0.1, min(pixel, 0.15)));
    if (sprite == 2) return Star(p, pixel);
    if (sprite == 3) return Droplet(p, pixel);
    if (sprite == 4) return Puff(p, seed, pixel);
    if (sprite == 5) return vec3(gl_FrontFacing ? 1.0 : 0.75, 0.0, 1.0);
    if (sprite == 6) return vec3(1.0, 0.6 * Saturate(1.0 - radius * 3.0), pow(Saturate(1.0 - radius), 2.0));
    if (sprite == 7) return Sparkle(p, pixel);
    if (sprite == 8) return Bubble(p, pixel);
    if (sprite == 9) return Heart(p, pixel);
    return Shard(p, seed, pixel);
}

void main() {
#if defined(HAS_BaseMap)
    vec4 color = v_Color * texture(_BaseMap, v_UV);
#elif defined(SOLID)
    vec4 color = v_Color;
#else
    vec2 p = v_UV * 2.0 - 1.0;
    vec3 shape = Shape(int(v_Data.x + 0.5), p, v_Data.z, clamp(0.75 * length(fwidth(p)), 1e-4, 0.4));
    vec4 color = vec4(mix(v_Color.rgb * shape.x, vec3(1.0), shape.y), v_Color.a * shape.z);
#endif
    if (color.a < 0.004) discard;
    o_Color = vec4(color.rgb * color.a, color.a * (1.0 - v_Data.y));
}
#endif
