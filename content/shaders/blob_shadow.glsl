// Darkens what lies under a quad, most in its middle. The instance's alpha is the strength.
#include "shaders/include/common.glsl"

VARYING vec2 v_Offset;
VARYING vec3 v_Darkening;

#ifdef VERTEX
uniform vec4 _BaseColor;

void main() {
    v_Offset = a_UV0.xy * 2.0 - 1.0;
    v_Darkening = (1.0 - _BaseColor.rgb) * InstanceColor().a;
    gl_Position = ClipPosition(WorldPosition(a_Position));
}
#else
void main() { o_Color = vec4(1.0 - v_Darkening * smoothstep(0.0, 0.8, 1.0 - dot(v_Offset, v_Offset)), 1.0); }
#endif
