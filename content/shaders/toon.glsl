#include "shaders/include/toon.glsl"

#ifdef VERTEX
void main() { EmitVertex(ReadVertex()); }
#else
void main() { o_Color = Shade(ReadSurface()); }
#endif
