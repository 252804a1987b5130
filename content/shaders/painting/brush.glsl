// Draws a surface flat over its paint texture, and stamps the part of it that lies near the stroke's last segment.
#include "shaders/include/common.glsl"

VARYING vec3 v_Position;
VARYING vec2 v_UV;

#ifdef VERTEX
void main() {
    v_Position = WorldPosition(a_Position);
    v_UV = a_UV0.xy;
    gl_Position = ClipPositionOfUV(v_UV);
}
#else
uniform vec4 _BrushColor;
uniform vec4 _BrushWorldPos;
uniform vec4 _BrushWorldPosPrev;
uniform float _BrushSize;
uniform float _BrushHardness;
uniform float _BrushOpacity;
uniform float _GreaterThan;
uniform float _LessThan;
uniform float _UsePreviousMap;
uniform sampler2D _PreviousMap;

float DistanceToSegment(vec3 point, vec3 from, vec3 to) {
    vec3 along = to - from;
    return distance(point, from + along * Saturate(dot(point - from, along) / max(dot(along, along), 1e-12)));
}

void main() {
    float reach = DistanceToSegment(v_Position, _BrushWorldPosPrev.xyz, _BrushWorldPos.xyz) / max(_BrushSize, 1e-6);
    if (reach >= 1.0) discard;
    if (_UsePreviousMap > 0.5) {
        float previous = textureLod(_PreviousMap, v_UV, 0.0).r;
        if (previous < _GreaterThan || previous > _LessThan) discard;
    }
    float cover = (1.0 - smoothstep(min(_BrushHardness, 0.99999), 1.0, reach)) * _BrushOpacity;
#ifdef LAY_OVER
    o_Color = vec4(_BrushColor.rgb, _BrushColor.a * cover);
#else
    o_Color = _BrushColor * cover;
#endif
}
#endif
