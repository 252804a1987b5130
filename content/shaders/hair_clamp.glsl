// Lays one more clamp over those that a head already wears: what holds the hair adds up, so the colours multiply.
#include "shaders/include/cover.glsl"

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _PaintMap;

void main() { o_Color = texture(_PaintMap, v_UV) * texture(_MainTex, v_UV); }
#endif
