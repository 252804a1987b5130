// An even wash over the object, which may throb.
#include "shaders/outline/fade.glsl"

VARYING vec4 v_Color;

#ifdef VERTEX
uniform vec4 _TintColor;
uniform float _PulseRate;
uniform float _PulseDepth;

void main() {
    v_Color = _TintColor;
    v_Color.a *= Presence() * (1.0 - _PulseDepth * (0.5 - 0.5 * cos(_Time * _PulseRate * 6.2832)));
    gl_Position = ClipPosition(WorldPosition(a_Position));
}
#else
void main() { o_Color = v_Color; }
#endif
