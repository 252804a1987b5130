// An even wash over the object, which may throb. Over a see-through picture, such as a stain, it washes only what
// shows: the picture's own alpha, less what has been wiped off it.
#include "shaders/outline/fade.glsl"

VARYING vec4 v_Color;
VARYING vec2 v_UV;
VARYING vec2 v_MeshUV;

#ifdef VERTEX
uniform vec4 _TintColor;
uniform float _PulseRate;
uniform float _PulseDepth;
uniform vec4 _BaseMap_ST;

void main() {
    v_Color = _TintColor;
    v_Color.a *= Presence() * (1.0 - _PulseDepth * (0.5 - 0.5 * cos(_Time * _PulseRate * 6.2832)));
    v_UV = TransformUV(a_UV0.xy, _BaseMap_ST);
    v_MeshUV = a_UV0.xy;
    gl_Position = ClipPosition(WorldPosition(a_Position));
}
#else
#include "shaders/include/paint_layer.glsl"

uniform sampler2D _BaseMap;

void main() {
    o_Color = v_Color;
#ifdef HAS_BaseMap
    o_Color.a *= texture(_BaseMap, v_UV).a;
    if (o_Color.a < 0.004) discard;
#endif
}
#endif
