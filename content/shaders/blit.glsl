#include "shaders/include/cover.glsl"

#ifdef FRAGMENT
#ifdef FROM_LAYER
uniform sampler2DArray _MainTex;
uniform float _Layer;

void main() { o_Color = texture(_MainTex, vec3(v_UV, _Layer)); }
#else
uniform sampler2D _MainTex;

void main() { o_Color = texture(_MainTex, v_UV); }
#endif
#endif
