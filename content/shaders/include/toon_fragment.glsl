struct ToonSurface {
    vec3 color;
    float alpha;
    vec3 emission;
    float glow;   // Beyond what the vertices and the emission colour give.
    float gloss;  // The highlight's strength.
    vec3 bump;    // Added to the normal.
};

#include "shaders/include/toon_maps.glsl"
#include "shaders/include/toon_effects.glsl"

ToonSurface ReadSurface() {
    ToonSurface surface = ToonSurface(v_Color.rgb, v_Color.a, v_Emission.rgb, 0.0, v_Gloss.w, vec3(0.0));
    ApplyMaps(surface);
    return surface;
}

// Three steps: shade, half light and full light.
vec3 Ramp(float facing) {
#if defined(QV_USE_LIGHT_RAMP_TEXTURE)
    return TextureRamp(facing);
#elif defined(QV_USE_LIGHT_RAMP)
    return ColorRamp(facing);
#else
    return vec3(0.5 * SoftStep(-0.02, 0.04, facing) + 0.5 * SoftStep(0.5, 0.04, facing));
#endif
}

bool IsCurved() { return fwidth(v_Curve.x) > 1e-5; }

vec3 LightOn(ToonSurface surface) {
    // On a wall, the steps of a key that followed the eye would slide along as the player walks.
    float facing = IsCurved() ? v_Curve.y : v_Light.w;
    vec3 light = v_Light.rgb + v_Key.rgb * Ramp(facing + dot(surface.bump, KeyDirection()));
#ifdef PIXEL_LIGHTS
    light += PointLights(v_Position, v_Normal + surface.bump) * v_Exposure;
#endif
    return WithLightmap(AsShown(light));
}

// A flat face would flash all at once as it turns away, so only curved ones get a rim.
float Rim() { return IsCurved() ? SoftStep(0.66, 0.05, v_Rim.x) * v_Rim.y : 0.0; }

vec3 Highlight(ToonSurface surface) {
    float offset = dot(v_Gloss.xyz, v_Gloss.xyz);
#ifdef QV_USE_SPECULAR
    vec4 style = vec4(_SpecularColor.rgb, max(_SpecularRoughness, 0.02));
#else
    vec4 style = vec4(1.0, 1.0, 1.0, 0.2);
#endif
    // On a flat face the highlight is as large as the face, and a sheen looks better than a blot.
    float spot = IsCurved() ? 1.0 - SoftStep(1.0, style.w, offset) : Saturate(1.0 - offset * 0.25) * 0.2;
    return style.rgb * surface.gloss * spot;
}

vec4 Shade(ToonSurface surface) {
    ApplyCutouts(surface);
    ApplyHeightGradient(surface);
    vec3 light = LightOn(surface);
    vec3 shine = (Highlight(surface) + Rim() * (surface.color * 0.6 + 0.4)) * (light * 0.75 + 0.25);
    vec4 result = vec4(surface.color * mix(light, vec3(1.0), v_Key.w) + shine + surface.emission, surface.alpha);
#ifdef BLENDED
    // Glass shows by what it reflects.
    result.a = Saturate(result.a * (1.0 + 4.0 * MaxOf(shine)));
#endif
    ApplyFinishes(result);
#if !defined(BLENDED)
    result.a = mix(v_Emission.w * GlowAlpha(surface.glow), 1.0, FadeAmount());
#elif defined(_ALPHAPREMULTIPLY_ON)
    result.rgb *= result.a;
#endif
    return result;
}
