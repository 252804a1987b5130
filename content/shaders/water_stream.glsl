// A stream of liquid: brightest along its edges, and cut off where it lands. v runs from the nozzle (0) to the end
// (1) of the stream, and _HitDistance is where the liquid meets a surface.
#include "shaders/include/common.glsl"

VARYING vec3 v_Normal;
VARYING vec3 v_ToEye;
VARYING float v_Along;

#ifdef VERTEX
uniform float _Inset;

void main() {
    // A core sits inside its stream, and turns inside out, and so away, where the stream is thinner than the inset.
    vec3 position = WorldPosition(a_Position - a_Normal * _Inset);
    v_Normal = WorldNormal(a_Normal);
    v_ToEye = _CameraPosition - position;
    v_Along = a_UV0.y;
    gl_Position = ClipPosition(position);
}
#else
uniform vec4 _BaseColor;
uniform vec4 _RimColor;
uniform float _HitDistance;
uniform float _Amount;
uniform float _AmountFade;

void main() {
    if (v_Along > _HitDistance) discard;
    float facing = abs(dot(normalize(v_Normal), normalize(v_ToEye)));
    float rim = pow(1.0 - facing, 2.0);
    // A stream that is closing thins out towards its end first.
    float fade = mix(1.0, Saturate(_Amount * 40.0 - v_Along), _AmountFade);
    vec4 color = mix(_BaseColor, _RimColor, rim);
    o_Color = vec4(color.rgb * color.a, color.a) * fade;
}
#endif
