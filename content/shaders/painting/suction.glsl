// The air that a vacuum draws in: faint rings that run down a cone into the nozzle. _Opacity fades all of it.
#include "shaders/include/common.glsl"

VARYING vec3 v_Local;

#ifdef VERTEX
void main() {
    v_Local = a_Position;
    gl_Position = ClipPosition(WorldPosition(a_Position));
}
#else
uniform vec4 _BaseColor;
uniform float _Opacity;
uniform float _Speed;

void main() {
    // The cone runs along +Z from the nozzle at 0.
    float rings = 0.5 + 0.5 * sin((v_Local.z * 40.0 + _Time * _Speed) * 1.0);
    float farFade = 1.0 - Saturate(v_Local.z / 0.35);
    o_Color = vec4(_BaseColor.rgb, _BaseColor.a * _Opacity * (0.35 + 0.65 * rings) * farFade);
}
#endif
