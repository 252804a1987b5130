// A sprayed picture on a wall. Paint rolled over it hides it: where the paint is, the paint shows in its own colour,
// and as the whole picture is painted over it fades out entirely. A guest sprays it on with the dissolve option.
#include "shaders/include/toon.glsl"

#ifdef VERTEX
void main() { EmitVertex(ReadVertex()); }
#else
#include "shaders/include/noise.glsl"
#include "shaders/include/paint_layer.glsl"

uniform sampler2DArray _Graffities;
uniform float _TextureIndex;
uniform float _DissolveOption;
uniform float _ClipProgress;

void main() {
    ToonSurface surface = ReadSurface();
    vec4 picture = vec4(1.0);
#ifdef HAS_Graffities
    picture = texture(_Graffities, vec3(v_MeshUV, _TextureIndex));
#endif
    if (_DissolveOption > 0.5 && Noise(vec3(v_MeshUV * vec2(24.0, 12.0), 0.0)) > _ClipProgress) picture.a = 0.0;

    // The coat brush leaves its colour times its cover, and the cover in alpha.
    vec4 paint = LayerPaint(v_MeshUV);
    float cover = Saturate(paint.a);
    float left = picture.a * (1.0 - ShownPaint(cover));
    float alpha = cover + left * (1.0 - cover);
    if (alpha < 0.004) discard;
    vec3 paintColor = paint.rgb / max(cover, 0.004);
    vec3 color = (paintColor * cover + picture.rgb * left * (1.0 - cover)) / alpha;
    surface.color *= color;
    surface.alpha *= alpha;
    o_Color = Shade(surface);
}
#endif
