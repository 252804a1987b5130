// The mesh pushed out along its outline normals. The stencil keeps it off the object itself, and off any pixel that
// it has covered already, so that a fading outline is even.
#include "shaders/outline/fade.glsl"

VARYING vec4 v_Color;

#ifdef VERTEX
in vec3 a_UV4;

uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
uniform float _OutlineWidthMax;
uniform float OutlineWidthPulseSpeed;
uniform float OutlineWidthPulseOffset;
uniform float _StartTime;
uniform vec4 _GlobalShineColor;

void main() {
#ifdef USE_UV4
    vec3 normal = WorldNormal(a_UV4);
#else
    vec3 normal = WorldNormal(a_UV0.xyz);
#endif
    float presence = Presence();
    float width = _OutlineWidth;
    v_Color = _OutlineColor;
#ifdef SHINE
    float pulse = 0.5 - 0.5 * cos((_Time - _StartTime) * OutlineWidthPulseSpeed + OutlineWidthPulseOffset);
    width = mix(width, max(_OutlineWidthMax, width), pulse);
    v_Color *= _GlobalShineColor;
#endif
    width *= 0.5 + 0.5 * presence;
    v_Color.a *= presence;

    vec3 position = WorldPosition(a_Position);
#ifdef USE_DISTANCE_CORRECTION
    gl_Position = ClipPosition(position);
    vec4 along = _ViewProjection * vec4(normal, 0.0);
    vec2 outwards = (along.xy * gl_Position.w - gl_Position.xy * along.w) * _ScreenSize;
    outwards *= inversesqrt(max(dot(outwards, outwards), 1e-12));
    gl_Position.xy += outwards * vec2(_ScreenSize.y / _ScreenSize.x, 1.0) * width * 0.01 * gl_Position.w;
#else
    gl_Position = ClipPosition(position + normal * width * 0.006);
#endif
}
#else
void main() { o_Color = v_Color; }
#endif
