// The toon shader's textures. Each is sampled only while one is bound or its switch is on.

uniform sampler2D _BaseMap;
uniform float _MainTextureWeight;
uniform sampler2D _EmissionMap;
uniform sampler2D _EmissionSmoothnessMetallic;
uniform sampler2D _OverlayMap;
uniform vec4 _OverlayMap_ST;
uniform float _OverlayIntensity;
uniform sampler2D _BumpMap;
uniform float _NormalTextureWeight;
uniform sampler2D _DetailBumpMap;
uniform vec4 _DetailBumpMap_ST;
uniform float _DetailNormalScale;
uniform sampler2D _CustomLightMap;
uniform float _LightmapIntensity;
uniform sampler2D _LightRampTex;
uniform vec4 _ColorMapColor01, _ColorMapColor02, _ColorMapColor03, _ColorMapColor04;
uniform float _ColorMapPoint01, _ColorMapPoint02, _ColorMapPoint03, _ColorMapPoint04;
uniform vec4 _SpecularColor;
#ifdef QV_USE_BODY_PAINT
// A body's own paint, white where there is none. Bruises take away blue, and their red says how light they are.
uniform sampler2D _Mask1;
#endif
uniform float _SpecularRoughness;

// The directions of u and v come from how they change across the screen, so meshes need no tangents.
vec3 Bump(sampler2D map, vec2 uv) {
    vec2 tilt = texture(map, uv).xy * 2.0 - 1.0;
    vec2 acrossUV = dFdx(uv);
    vec2 upUV = dFdy(uv);
    vec3 alongU = dFdx(v_Position) * upUV.y - dFdy(v_Position) * acrossUV.y;
    vec3 alongV = dFdy(v_Position) * acrossUV.x - dFdx(v_Position) * upUV.x;
    float handedness = sign(acrossUV.x * upUV.y - acrossUV.y * upUV.x);
    float scale = inversesqrt(max(max(dot(alongU, alongU), dot(alongV, alongV)), 1e-30));
    return (alongU * tilt.x + alongV * tilt.y) * scale * handedness;
}

vec3 WithOverlay(vec3 color) {
    vec4 overlay = texture(_OverlayMap, TransformUV(v_MeshUV, _OverlayMap_ST));
#if defined(_MIXMODE_MULTIPLY)
    overlay.rgb *= color;
#elif defined(_MIXMODE_OVERLAY)
    overlay.rgb = mix(2.0 * color * overlay.rgb, 1.0 - 2.0 * (1.0 - color) * (1.0 - overlay.rgb), step(0.5, color));
#endif
    return mix(color, overlay.rgb, overlay.a * _OverlayIntensity);
}

#ifdef QV_USE_BODY_PAINT
vec3 WithBruises(vec3 color) {
    vec4 paint = texture(_Mask1, v_MeshUV);
    // A colour of its own rather than a shade of the skin's, so that it shows on dark skin too.
    vec3 bruise = mix(vec3(0.22, 0.07, 0.30), vec3(0.55, 0.16, 0.32), paint.r);
    return mix(color, min(color, bruise), 0.85 * (1.0 - paint.b));
}
#endif

void ApplyMaps(inout ToonSurface surface) {
#ifdef QV_USE_BODY_PAINT
    // Read whether or not the body has been painted yet: until it has, a blank white stands in and changes nothing. So
    // neither a body's first bruise nor a part of a painted body that shows none of it needs a program of its own, each
    // a megabyte or more of the driver's.
    surface.color = WithBruises(surface.color);
#endif
#ifdef HAS_BaseMap
    vec4 base = mix(vec4(1.0), texture(_BaseMap, v_UV), _MainTextureWeight);
    surface.color *= base.rgb;
    surface.alpha *= base.a;
#endif
#ifdef QV_USE_OVERLAY
    surface.color = WithOverlay(surface.color);
#endif
#ifdef HAS_EmissionMap
    surface.emission *= texture(_EmissionMap, v_UV).rgb;
    surface.glow = MaxOf(surface.emission);
#endif
#ifdef QV_USE_ESM
    vec3 masks = texture(_EmissionSmoothnessMetallic, v_UV).rgb;
    surface.emission *= masks.r;
    surface.gloss = masks.g * 0.6;
    surface.color *= 1.0 - 0.35 * masks.b;
#endif
#if defined(QV_USE_NORMALMAP) && defined(HAS_BumpMap)
    surface.bump += Bump(_BumpMap, v_UV) * _NormalTextureWeight;
#endif
#if defined(QV_USE_DETAIL_NORMAL) && defined(HAS_DetailBumpMap)
    surface.bump += Bump(_DetailBumpMap, TransformUV(v_MeshUV, _DetailBumpMap_ST)) * _DetailNormalScale;
#endif
}

// The game bakes no lightmaps, so the plain switch only scales the light, and the custom one brings its own map.
vec3 WithLightmap(vec3 light) {
#if defined(QV_USE_CUSTOM_LIGHTMAP)
    return light * texture(_CustomLightMap, v_MeshUV).rgb * _LightmapIntensity;
#elif defined(QV_USE_LIGHTMAP)
    return light * _LightmapIntensity;
#else
    return light;
#endif
}

vec3 TextureRamp(float facing) {
    vec3 shown = texture(_LightRampTex, vec2(clamp(facing * 0.5 + 0.5, 0.01, 0.99), 0.5)).rgb;
    return shown * shown;
}

vec3 ColorRamp(float facing) {
    float along = facing * 0.5 + 0.5;
    vec3 shown = _ColorMapColor01.rgb * SoftStep(_ColorMapPoint01, 0.02, along + 0.02);
    shown = mix(shown, _ColorMapColor02.rgb, SoftStep(_ColorMapPoint02, 0.02, along));
    shown = mix(shown, _ColorMapColor03.rgb, SoftStep(_ColorMapPoint03, 0.02, along));
    shown = mix(shown, _ColorMapColor04.rgb, SoftStep(_ColorMapPoint04, 0.02, along));
    return shown * shown;
}
