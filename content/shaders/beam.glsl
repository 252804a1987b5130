// A shaft of light in the haze: a cone or tube that starts at its object's origin. It is brightest seen through its
// middle, and fades along its length and close to the eye.
#include "shaders/include/common.glsl"

VARYING vec3 v_Color;
VARYING vec3 v_Fades;

#ifdef VERTEX
uniform vec4 _BaseColor;
uniform float _Length;

void main() {
    vec3 position = WorldPosition(a_Position);
    vec3 toEye = _CameraPosition - position;
    vec4 color = vec4(a_Color.rgb, 1.0) * _BaseColor * InstanceColor();
    v_Color = color.rgb * color.a;
    v_Fades = vec3(dot(WorldNormal(a_Normal), normalize(toEye)),
                   1.0 - distance(position, WorldPosition(vec3(0.0))) / _Length, length(toEye));
    gl_Position = ClipPosition(position);
#ifdef INSTANCED
    // An instance's first value switches it on.
    gl_Position *= a_InstanceData.x;
#endif
}
#else
void main() {
    float along = Saturate(v_Fades.y);
    float facing = Saturate(v_Fades.x);
    o_Color = vec4(v_Color * facing * facing * along * Saturate(v_Fades.z * 0.7 - 0.2), 1.0);
}
#endif
