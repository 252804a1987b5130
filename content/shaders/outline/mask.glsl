// Writes only the stencil.
#include "shaders/include/common.glsl"

#ifdef VERTEX
void main() { gl_Position = ClipPosition(WorldPosition(a_Position)); }
#else
void main() { o_Color = vec4(0.0); }
#endif
