uniform vec4 _BaseColor;
uniform vec4 _BaseMap_ST;
uniform vec4 _EmissionColor;
uniform float _Glow;
uniform float _VertexGloss;
uniform float _Rim;
uniform float _LightInfluence;
uniform float _ShadowIntensity;
uniform vec4 _ShadowColor;
uniform float _ShadowFadeDistance;
uniform float _Glossiness;
uniform float _SpecularHardness;
uniform vec4 _SubsurfaceColor;
uniform float _SubsurfaceRadius;
uniform float _SubsurfaceUseMainLightColor;
// A character's own colours. Its tinted vertices hold their shade of one of them, and the slot in a_UV2.x.
uniform vec4 _SkinColor;
uniform vec4 _HairColor;
uniform vec4 _EyeColor;
in vec4 a_UV2;

vec3 TintColor(float slot) {
    if (slot < 0.5) return vec3(1.0);
    return slot < 1.5 ? _SkinColor.rgb : slot < 2.5 ? _HairColor.rgb : _EyeColor.rgb;
}

#ifdef QV_HAIR_SWAY
// The head as a capsule, and how fast it moves, in the frame of the hair's first bone (see HairGrowRotation).
uniform mat4 _HairCapsuleFrame;
uniform vec4 _HairCapsulePoint;
uniform vec4 _HairCapsuleAxis;
uniform vec4 _HairShakeOffset;
uniform float _HairCapsuleHeight;
uniform float _HairCapsuleRadius;
uniform float _HairSwayStart;  // Metres off the head that hair stands before it sways: brows and fringes stay put.
uniform float _HairSwayReach;  // Metres further out at which it sways in full.
uniform float _HairSwayMax;    // Metres that a tip may lag behind by.
#ifdef HAS_HairClampTex
// The clamps that a head wears, laid over one another (see HairClampController): red is how free the hair under them
// is to sway, white where nothing holds it.
uniform sampler2D _HairClampTex;
#endif

float HairFreedom() {
#ifdef HAS_HairClampTex
    return textureLod(_HairClampTex, a_UV0.xy, 0.0).r;
#else
    return 1.0;
#endif
}

vec3 NearestOnHead(vec3 world, vec3 point, vec3 axis) {
    float halfHeight = _HairCapsuleHeight * 0.5;
    return point + axis * clamp(dot(world - point, axis), -halfHeight, halfHeight);
}

// Hair that stands off the head lags behind the head's movement, the more the further out it is, and is then pushed
// back out of the head, so that a swinging tail never passes through it. Hair on the scalp stays where it is.
vec3 SwayHair(vec3 world) {
    if (_HairCapsuleRadius <= 0.0) return world;
    vec3 point = (_HairCapsuleFrame * vec4(_HairCapsulePoint.xyz, 1.0)).xyz;
    vec3 axis = normalize(mat3(_HairCapsuleFrame) * _HairCapsuleAxis.xyz);
    float off = distance(world, NearestOnHead(world, point, axis)) - _HairCapsuleRadius;
    float amount = Saturate((off - _HairSwayStart) / max(_HairSwayReach, 1e-3)) * HairFreedom();
    vec3 lag = -(mat3(_HairCapsuleFrame) * _HairShakeOffset.xyz) * amount;
    float lagLength = length(lag);
    if (lagLength > _HairSwayMax) lag *= _HairSwayMax / lagLength;
    vec3 moved = world + lag;
    vec3 nearest = NearestOnHead(moved, point, axis);
    vec3 outwards = moved - nearest;
    float depth = length(outwards);
    if (depth < _HairCapsuleRadius) moved = nearest + (depth > 1e-5 ? outwards / depth : axis) * _HairCapsuleRadius;
    return moved;
}
#endif

#ifdef QV_USE_DEFORM
// A swelling of the skin round a point in the world, as round something pushed into a mouth: strength 0 leaves the
// skin as it is, and at 0.5 the skin at the point stands out by half the radius.
uniform float _DeformStrength;
uniform vec4 _DeformPoint;
uniform float _DeformRadius;

vec3 Deform(vec3 world, vec3 normal) {
    float radius = max(_DeformRadius, 1e-3);
    float near = 1.0 - Saturate(distance(world, _DeformPoint.xyz) / radius);
    return world + normal * (_DeformStrength * radius * near * near * (3.0 - 2.0 * near));
}
#endif

struct ToonVertex {
    vec3 position;  // In the world, like the normal.
    vec3 normal;
    vec4 color;
    float openness;  // 0 deep in a crease, 1 in the open.
    float glow;
    float gloss;
    vec3 ambient;  // Linear.
};

#ifdef BATCHER_DRAW_INSTANCED
#include "shaders/include/data_buffer.glsl"

in vec4 a_UV4;
uniform usampler2D _BatchedInstancesData;

// Which of a merged mesh's elements the vertex belongs to.
int BatchedElement() { return int(a_UV4.x + 0.5); }

// For a batch whose records are light probes, of seven vectors each.
vec3 BatchedProbe(vec3 n) {
    int first = BatchedElement() * 7;
    vec3 light = ReadFloats(_BatchedInstancesData, first + 6).rgb * (n.x * n.x - n.y * n.y);
    for (int channel = 0; channel < 3; ++channel) {
        light[channel] += dot(ReadFloats(_BatchedInstancesData, first + channel), vec4(n, 1.0)) +
                          dot(ReadFloats(_BatchedInstancesData, first + 3 + channel), n.xyzz * n.yzzx);
    }
    return max(light, 0.0);
}
#endif

ToonVertex ReadVertex() {
    ToonVertex vertex;
    vertex.position = WorldPosition(a_Position);
#ifdef QV_HAIR_SWAY
    // Tinted with the hair's colour: hair, brows and beards.
    if (abs(a_UV2.x - 2.0) < 0.5) vertex.position = SwayHair(vertex.position);
#endif
    vertex.normal = WorldNormal(a_Normal);
#ifdef QV_USE_DEFORM
    vertex.position = Deform(vertex.position, vertex.normal);
#endif
    vertex.color = vec4(a_Color.rgb * TintColor(a_UV2.x), 1.0) * _BaseColor * InstanceColor();
    vertex.openness = a_Color.a;
    vertex.glow = a_UV1.x * _Glow;
    vertex.gloss = a_UV1.y * _VertexGloss;
#ifdef QV_USE_SPECULAR
    vertex.gloss = max(vertex.gloss, _Glossiness);
#endif
#if defined(BATCHER_DRAW_INSTANCED) && defined(QV_USE_BATCHED_LIGHT_PROBES)
    vertex.ambient = BatchedProbe(vertex.normal);
#else
    vertex.ambient = AmbientLight(vertex.normal);
#endif
    return vertex;
}

// How much light the baked occlusion lets through. Creases turn towards the shadow colour, never black.
vec3 Exposure(ToonVertex vertex) {
    float shadow = (1.0 - vertex.openness * vertex.openness) * _ShadowIntensity;
#ifdef QV_USE_SHADOW_FADE
    shadow *= Saturate(1.0 - distance(vertex.position, _CameraPosition) / max(_ShadowFadeDistance, 1e-3));
#endif
    return mix(vec3(1.0), _ShadowColor.rgb * _ShadowColor.rgb, Saturate(shadow));
}

// Warm light that seeps through to where the key light ends.
vec3 Subsurface(float facingKey) {
    vec3 tint = _SubsurfaceColor.rgb * _SubsurfaceColor.rgb * mix(vec3(0.5), KeyLight(), _SubsurfaceUseMainLightColor);
    return tint * Saturate(1.0 - abs(facingKey) / max(_SubsurfaceRadius, 1e-3));
}

void EmitVertex(ToonVertex vertex) {
    vec3 toEye = normalize(_CameraPosition - vertex.position);
    float facingKey = dot(vertex.normal, KeyDirection());
    vec3 exposure = Exposure(vertex);
    // A little of the key light comes from the eye, so that no face turns muddy when it is seen against the key.
    vec3 light = vertex.ambient + KeyLight() * 0.3 * Saturate(dot(vertex.normal, toEye));
#ifndef PIXEL_LIGHTS
    light += PointLights(vertex.position, vertex.normal);
#endif
#ifdef QV_USE_SUBSURFACE_SCATTERING
    light += Subsurface(facingKey);
#endif

    float highlightRadius = mix(0.30, 0.17, Saturate(vertex.gloss));
#ifdef QV_USE_SPECULAR
    highlightRadius = mix(0.04, 0.6, Saturate(_SpecularHardness));
#endif
    // For round things the key leans towards the eye, so that they show their steps and highlight from every side.
    vec3 leaningKey = normalize(KeyDirection() + toEye * (0.65 - 0.5 * dot(KeyDirection(), toEye)) + vec3(0.0, 0.15, 0.0));
    vec3 highlight = normalize(leaningKey + toEye);

    vec3 emission = _EmissionColor.rgb + max(vertex.glow - 0.6, 0.0) * 0.35 * MaxOf(vertex.color.rgb);
    float glow = vertex.glow;
#ifndef HAS_EmissionMap
    glow += MaxOf(_EmissionColor.rgb);
#endif

    v_Color = vertex.color;
    v_Light = vec4(light * exposure, facingKey);
    v_Key = vec4(KeyLight() * exposure * 0.8, Saturate(max(vertex.glow * 2.0, 1.0 - _LightInfluence)));
    v_Gloss = vec4((vertex.normal - highlight) / highlightRadius, vertex.gloss * exposure.g * 0.6);
    v_Emission = vec4(emission, GlowAlpha(glow));
    v_Rim = vec2(1.0 - abs(dot(vertex.normal, toEye)), _Rim * exposure.g * Saturate(vertex.normal.y * 0.7 + 0.75));
    v_Curve = vec2(dot(vertex.normal, vec3(0.53, 0.71, 0.46)), dot(vertex.normal, leaningKey));
    v_UV = TransformUV(a_UV0.xy, _BaseMap_ST);
    v_MeshUV = a_UV0.xy;
    v_Position = vertex.position;
    v_Normal = vertex.normal;
    v_ObjectPosition = a_Position;
    v_Exposure = exposure.g;
    gl_Position = ClipPosition(vertex.position);
}
