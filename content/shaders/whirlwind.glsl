// A whirlwind over a turntable: bands of vertex colour that spiral up and round an open tube or cone, added to the
// picture, and faded as a whole by _AlphaMultiplier. The bands wind about the object's own up axis.
#include "shaders/include/common.glsl"

VARYING vec4 v_Color;
VARYING vec3 v_Local;
VARYING float v_Facing;

#ifdef VERTEX
uniform vec4 _BaseColor;

void main() {
    vec3 position = WorldPosition(a_Position);
    v_Color = a_Color * _BaseColor * InstanceColor();
    v_Local = a_Position;
    v_Facing = abs(dot(WorldNormal(a_Normal), normalize(_CameraPosition - position)));
    gl_Position = ClipPosition(position);
}
#else
uniform float _AlphaMultiplier;
uniform float _Spin;
uniform float _Bands;

void main() {
    float angle = atan(v_Local.z, v_Local.x) / 6.2831853;
    float band = fract(angle * _Bands + v_Local.y * 1.5 - _Time * _Spin);
    float stripe = smoothstep(0.0, 0.3, band) * smoothstep(1.0, 0.55, band);
    float strength = stripe * v_Facing * v_Color.a * Saturate(_AlphaMultiplier);
    o_Color = vec4(v_Color.rgb * strength, 1.0);
}
#endif
