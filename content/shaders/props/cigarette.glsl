// A cigarette's paper, burning down from its tip along its own +Z. _ClipY is how far it has burnt (0 to 1 of
// _BurnLength back from _TipZ): what lies beyond is gone, and the rim that is left glows as hot as _SmokePuff says.
#include "shaders/include/common.glsl"

VARYING vec4 v_Color;
VARYING float v_Z;
VARYING float v_Shade;

#ifdef VERTEX
void main() {
    v_Color = a_Color * InstanceColor();
    v_Z = a_Position.z;
    vec3 normal = WorldNormal(a_Normal);
    v_Shade = 0.78 + 0.22 * normal.y;
    gl_Position = ClipPosition(WorldPosition(a_Position));
}
#else
uniform vec4 _BaseColor;
uniform vec4 _EmberColor;
uniform float _ClipY;
uniform float _SmokePuff;
uniform float _TipZ;
uniform float _BurnLength;
uniform float _RimWidth;

void main() {
    float edge = _TipZ - _ClipY * _BurnLength;
    if (_ClipY > 0.0 && v_Z > edge) discard;
    vec3 color = v_Color.rgb * _BaseColor.rgb * v_Shade;
    if (_ClipY > 0.0) {
        // Charred just behind the rim, and the rim itself lit by the ember.
        float rim = 1.0 - Saturate((edge - v_Z) / _RimWidth);
        color = mix(color, vec3(0.18, 0.16, 0.15), Saturate(rim * 1.6));
        color += _EmberColor.rgb * rim * rim * (0.35 + 0.65 * _SmokePuff);
    }
    o_Color = vec4(color, 1.0);
}
#endif
