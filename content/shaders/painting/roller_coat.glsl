// The sleeve of a paint roller, which takes on the colour of its paint once it has a coat.
#include "shaders/include/toon.glsl"

#ifdef VERTEX
void main() { EmitVertex(ReadVertex()); }
#else
uniform vec4 _BrushColor;
uniform float _BrushOpacity;

void main() {
    ToonSurface surface = ReadSurface();
    surface.color = mix(surface.color, _BrushColor.rgb * (0.85 + 0.15 * surface.color), Saturate(_BrushOpacity));
    o_Color = Shade(surface);
}
#endif
