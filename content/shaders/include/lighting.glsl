// The light that the engine picks for a draw, in linear colour. See DrawLighting.h for the layout.
//
// The engine sets PIXEL_LIGHTS for a mesh whose triangles are too large to be lit at their corners. On a software
// renderer every uniform that a pixel reads costs as much as ten sums, so do what you can in the vertex stage.
#include "shaders/include/common.glsl"

uniform vec4 _Ambience[4];
uniform ivec2 _LightCounts;
uniform vec4 _PlainLights[20];
uniform vec4 _ShapedLights[40];

vec3 AmbientLight(vec3 normal) { return mix(_Ambience[1].rgb, _Ambience[0].rgb, normal.y * 0.5 + 0.5); }
vec3 KeyLight() { return _Ambience[2].rgb; }
vec3 KeyDirection() { return _Ambience[3].xyz; }

// A pool is flat inside and soft at its rim, and a surface turns into it quickly, as toon shading wants.
float Pool(vec4 light, vec3 position, vec3 normal, out vec3 toLight) {
    toLight = light.xyz - position;
    float distanceSquared = dot(toLight, toLight) + 1e-4;
    toLight *= inversesqrt(distanceSquared);
    float falloff = max(1.0 - distanceSquared * light.w, 0.0);
    return falloff * falloff * Saturate(dot(normal, toLight) * 2.2 + 0.08);
}

// The loops test at their end because a software renderer runs the body once more to find out that it is done.
vec3 PlainLights(vec3 position, vec3 normal) {
    vec3 sum = vec3(0.0);
    vec3 toLight;
    int i = 0;
    do {
        sum += _PlainLights[i * 2 + 1].rgb * Pool(_PlainLights[i * 2], position, normal, toLight);
    } while (++i < _LightCounts.x);
    return sum;
}

vec3 ShapedLights(vec3 position, vec3 normal) {
    vec3 sum = vec3(0.0);
    vec3 toLight;
    int i = 0;
    do {
        float strength = Pool(_ShapedLights[i * 4], position, normal, toLight);
        vec4 cone = _ShapedLights[i * 4 + 2];
        vec4 room = _ShapedLights[i * 4 + 3];
        vec2 inside = min(position.xz - room.xy, room.zw - position.xz);
        strength *= Saturate(dot(toLight, cone.xyz) + cone.w) * Saturate(min(inside.x, inside.y) * 5.0);
        sum += _ShapedLights[i * 4 + 1].rgb * strength;
    } while (++i < _LightCounts.y);
    return sum;
}

// Where many pools meet they grow brighter more slowly, and keep their hue.
vec3 PointLights(vec3 position, vec3 normal) {
    vec3 sum = PlainLights(position, normal);
#if defined(VERTEX) || defined(PIXEL_SHAPED_LIGHTS)
    sum += ShapedLights(position, normal);
#endif
    return sum * (1.3 / (1.0 + 0.3 * MaxOf(sum)));
}

// What to multiply a surface's colour by.
vec3 AsShown(vec3 linearLight) { return sqrt(linearLight); }
