// A lit picture that is wiped away where its paint is red, with a wet sheen along the edge of the wipe, or washed away
// as _WashStep goes from 0 to 1.
#include "shaders/include/toon.glsl"

#ifdef VERTEX
void main() { EmitVertex(ReadVertex()); }
#else
#include "shaders/include/paint_layer.glsl"

uniform sampler2D _Mask1;
uniform float _AlphaMultiplier;
uniform vec4 _WetColor;
uniform sampler2DArray _Fillings;
uniform float _TextureIndex;
uniform float _WashStep;
uniform float _UncleanShows;

void main() {
    ToonSurface surface = ReadSurface();
#ifdef HAS_Fillings
    surface.color *= texture(_Fillings, vec3(v_MeshUV, _TextureIndex)).rgb;
#endif
#ifdef HAS_Mask1
    float wiped = texture(_Mask1, v_MeshUV).r;
    float edge = wiped;
#else
    float edge = LayerPaint(v_MeshUV).r;
    // A point is clean only once it is wiped as far as the stain is strong there, as the stain's measure counts it.
    // Until then it keeps a good share of its stain, rather than fading to a ghost that looks clean and is not.
    float counted = step(surface.alpha - 0.5 / 255.0, edge);
    float wiped = ShownPaint(mix(min(edge, 1.0 - _UncleanShows), 1.0, counted));
#endif
    float wet = 4.0 * edge * (1.0 - edge);
    surface.color = mix(surface.color, _WetColor.rgb, wet * _WetColor.a);
    // A dishwasher wears it away as its wash goes on.
    surface.alpha *= (1.0 - wiped) * _AlphaMultiplier * (1.0 - Saturate(_WashStep));
    o_Color = Shade(surface);
}
#endif
