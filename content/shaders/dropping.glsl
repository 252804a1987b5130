// A pigeon's dropping: a lumpy white splat with a dark heart. `_Offset`, set on each one, lumps and spots it its own
// way, so that no two look alike.
#include "shaders/include/common.glsl"

VARYING vec3 v_Normal;
VARYING vec3 v_Local;

uniform float _Offset;

#ifdef VERTEX
void main() {
    float lump = 1.0 + 0.22 * sin(a_Position.x * 40.0 + _Offset) * sin(a_Position.z * 47.0 + _Offset * 1.3);
    vec3 local = a_Position * vec3(lump, 1.0, lump);
    v_Local = local;
    v_Normal = WorldNormal(a_Normal);
    gl_Position = ClipPosition(WorldPosition(local));
}
#else
uniform vec4 _BaseColor;
uniform vec4 _ShadeColor;
uniform vec4 _SpotColor;

void main() {
    vec3 normal = normalize(v_Normal);
    float light = Saturate(normal.y * 0.5 + 0.5);
    vec3 color = mix(_ShadeColor.rgb, _BaseColor.rgb, smoothstep(0.1, 0.8, light));
    // A dark smear near the middle, shifted by the offset.
    vec2 spot = v_Local.xz * 60.0 + vec2(sin(_Offset), cos(_Offset * 0.7)) * 0.6;
    color = mix(color, _SpotColor.rgb, 0.7 * (1.0 - smoothstep(0.25, 0.6, length(spot))));
    o_Color = vec4(color, 1.0);
}
#endif
