// The toon shader's optional effects, each behind its keyword.
#include "shaders/include/noise.glsl"

uniform float _Cutoff;
uniform float _CrossFade;
uniform sampler2D _DissolveMap;
uniform vec4 _DissolveMap_ST;
uniform float _DissolveAmount;
uniform float _DissolveThreshold;
uniform vec4 _DissolveColor;
uniform sampler2D _HighGradientTex;
uniform vec4 _HightGradientColor;
uniform vec4 _HighGradientSettings;
uniform float _Axis;
uniform float _UseHighGradientLerpBlend;
uniform vec4 _FresnelColor;
uniform float _FresnelOpacity, _FresnelRange, _FresnelHardness, _FresnelAdd;
uniform samplerCube _CubeMap;
uniform vec4 _ReflectionColor, _SmoothnessReflectionColor;
uniform float _Metallic, _SpecualrIntensity, _ReflectionBlur;
uniform sampler2D _Gloss;
uniform vec4 _GlossColor, _GlossPosition, _GlossTime;
uniform vec4 _CameraDistGradientColor, _CameraDistSettings;
uniform vec4 _GlobalFogColor;
uniform vec2 _GlobalFogRange;
uniform vec4 _FadeColor;
uniform float _UseFade;
uniform float _LiquidEffect;
uniform float _FrozenProgress;
uniform vec4 _IceColor;
uniform vec4 _LiquidColor, _LiquidColor2;

float Progress(float from, float to, float x) { return Saturate((x - from) / (abs(to - from) < 1e-5 ? 1e-5 : to - from)); }

// Most models have no texture coordinates, so without a map the pattern is solid noise.
float DissolvePattern() {
#if !defined(HAS_DissolveMap)
    return Noise(v_ObjectPosition * 25.0 * _DissolveMap_ST.x);
#elif defined(QV_USE_DISSOLVE_TRIPLANNAR)
    vec3 p = v_Position * _DissolveMap_ST.x;
    vec3 sides = vec3(texture(_DissolveMap, p.yz).r, texture(_DissolveMap, p.xz).r, texture(_DissolveMap, p.xy).r);
    return dot(sides, v_Normal * v_Normal) / dot(v_Normal, v_Normal);
#else
    return texture(_DissolveMap, TransformUV(v_MeshUV, _DissolveMap_ST)).r;
#endif
}

void ApplyCutouts(inout ToonSurface surface) {
#ifdef _ALPHATEST_ON
    if (surface.alpha < _Cutoff) discard;
#endif
#ifdef QV_USE_CROSSFADE
    if (Dither(gl_FragCoord.xy) >= _CrossFade) discard;
#endif
#ifdef QV_USE_DISSOLVE
    float left = DissolvePattern() - mix(-_DissolveThreshold, 1.001, _DissolveAmount);
    if (left < 0.0) discard;
    float edge = left < _DissolveThreshold ? 1.0 : 0.0;
    surface.emission += _DissolveColor.rgb * edge;
    surface.color *= 1.0 - edge;
    surface.glow += edge;
#endif
}

// Full at the settings' start and gone at their end, along a world axis.
void ApplyHeightGradient(inout ToonSurface surface) {
#ifdef QV_USE_HIGHT_GRADIENT
    float height = _Axis < 0.5 ? v_Position.y : _Axis < 1.5 ? v_Position.x : v_Position.z;
    float along = Progress(_HighGradientSettings.x, _HighGradientSettings.y, height);
    vec4 tint = _HightGradientColor;
#ifdef HAS_HighGradientTex
    tint *= texture(_HighGradientTex, vec2(clamp(along, 0.01, 0.99), 0.5));
#endif
    float amount = Saturate((1.0 - along) * _HighGradientSettings.w) * _HighGradientSettings.z * tint.a;
    surface.color = mix(surface.color, tint.rgb * mix(surface.color, vec3(1.0), _UseHighGradientLerpBlend), amount);
#endif
}

void ApplyFresnel(inout vec4 result) {
    float amount = SoftStep(1.0 - _FresnelRange, max(0.5 - 0.5 * _FresnelHardness, 0.01), v_Rim.x) * _FresnelOpacity;
    amount *= _FresnelColor.a;
    result.rgb = result.rgb * (1.0 - amount * (1.0 - _FresnelAdd)) + _FresnelColor.rgb * amount;
    result.a = max(result.a, amount);
}

vec3 Surroundings(vec3 direction) {
#if defined(QV_USE_REFL_CUSTOM_CM)
    return textureLod(_CubeMap, direction, _ReflectionBlur * 6.0).rgb;
#else
    float horizon = SoftStep(0.0, 0.02 + _ReflectionBlur, direction.y);
#ifdef QV_USE_REFLECTION_PROBES
    return AsShown(AmbientLight(direction) + KeyLight() * horizon);
#else
    return mix(vec3(0.25, 0.2, 0.35), vec3(0.95, 0.97, 1.0), horizon);
#endif
#endif
}

vec3 WithReflections(vec3 color) {
    vec3 mirrored = Surroundings(reflect(normalize(v_Position - _CameraPosition), normalize(v_Normal)));
    color = mix(color, mirrored * v_Color.rgb * _ReflectionColor.rgb, _Metallic);
    return color + mirrored * _SmoothnessReflectionColor.rgb * _SpecualrIntensity * (0.15 + 0.85 * v_Rim.x * v_Rim.x);
}

// A bright band that sweeps over the object, rests, and sweeps again.
vec3 Sweep() {
    float angle = radians(_GlossPosition.x);
    float duration = max(_GlossTime.x, 1e-3);
    float progress = mod(_Time, duration + _GlossTime.y) / duration;
    float across = dot(v_ObjectPosition.xy, vec2(cos(angle), sin(angle)));
    float offset = (across - mix(_GlossPosition.z, _GlossPosition.w, progress)) / max(_GlossPosition.y, 1e-3);
    vec3 band = _GlossColor.rgb * _GlossColor.a * (progress <= 1.0 && abs(offset) < 0.5 ? 1.0 : 0.0);
#ifdef HAS_Gloss
    band *= texture(_Gloss, vec2(offset + 0.5, 0.5)).rgb;
#endif
    return band;
}

// Read from the switch's own number rather than a keyword: a fade that is off adds nothing to the picture, and each
// program that the driver links costs it a megabyte or more.
float FadeAmount() { return Saturate(_FadeColor.a) * _UseFade; }

void ApplyFinishes(inout vec4 result) {
#ifdef QV_USE_REFLECTIONS
    result.rgb = WithReflections(result.rgb);
#endif
#ifdef QV_USE_FRESNEL
    ApplyFresnel(result);
#endif
#ifdef QV_USE_ANIMATED_GLOSS
    result.rgb += Sweep();
#endif
    float depth = distance(v_Position, _CameraPosition);
#ifdef QV_USE_CAMERA_DISTANCE_GRADIENT
    float haze = Saturate(Progress(_CameraDistSettings.x, _CameraDistSettings.y, depth) * _CameraDistSettings.z);
    result.rgb = mix(result.rgb, _CameraDistGradientColor.rgb, haze * _CameraDistGradientColor.a);
#endif
#ifdef QV_USE_TAVECK_GLOBAL_FOG
    float fog = Progress(_GlobalFogRange.x, _GlobalFogRange.y, depth);
    result.rgb = mix(result.rgb, _GlobalFogColor.rgb, fog * _GlobalFogColor.a);
#endif
#ifdef QV_USE_LIQUID
    // Wet skin: runs of the liquid's two colours down it, darker where it soaks, and a sheen at the edges.
    float wet = Saturate(_LiquidEffect);
    float runs = Saturate(0.5 + 0.5 * sin(v_ObjectPosition.y * 55.0 + Noise(v_ObjectPosition * 16.0) * 7.0));
    vec3 liquid = mix(_LiquidColor.rgb, _LiquidColor2.rgb, runs);
    result.rgb = mix(result.rgb, result.rgb * 0.62 + liquid * 0.3, wet * _LiquidColor.a);
    float rim = pow(1.0 - abs(dot(normalize(v_Normal), normalize(_CameraPosition - v_Position))), 2.5);
    float beads = step(0.82, Noise(v_ObjectPosition * 90.0));
    result.rgb += wet * (0.35 * rim + 0.08 * runs + 0.35 * beads);
#endif
#ifdef QV_USE_FROZEN
    // Ice: the body's own colours paled and blued under the frost, white cracks, and a bright edge to the eye.
    float frost = Saturate(_FrozenProgress);
    float shade = dot(result.rgb, vec3(0.3, 0.59, 0.11));
    vec3 ice = _IceColor.rgb * (0.5 + 0.6 * shade) + result.rgb * 0.12;
    float cracks = smoothstep(0.8, 0.86, Noise(v_ObjectPosition * 26.0));
    float edge = pow(1.0 - abs(dot(normalize(v_Normal), normalize(_CameraPosition - v_Position))), 2.0);
    ice += vec3(0.45) * cracks + vec3(0.6, 0.85, 1.0) * edge * 0.6;
    result.rgb = mix(result.rgb, ice, frost);
#endif
    result.rgb = mix(result.rgb, _FadeColor.rgb, FadeAmount());
}
