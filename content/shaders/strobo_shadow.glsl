// The pool of light where a beam meets the floor, on a quad. A dark instance is not drawn.
#include "shaders/include/common.glsl"

VARYING vec3 v_Color;
VARYING vec2 v_Place;

#ifdef VERTEX
void main() {
    vec4 color = InstanceColor();
    v_Color = color.rgb * color.a;
    v_Place = a_UV0.xy * 2.0 - 1.0;
    gl_Position = ClipPosition(WorldPosition(a_Position));
#ifdef INSTANCED
    gl_Position *= a_InstanceData.x;
#endif
}
#else
void main() {
    float radius = length(v_Place);
    float pool = (1.0 - smoothstep(0.66, 0.76, radius)) * 0.7 + (1.0 - smoothstep(0.3, 1.0, radius)) * 0.5;
    o_Color = vec4(v_Color * pool, 1.0);
}
#endif
