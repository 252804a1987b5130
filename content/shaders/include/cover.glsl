// The vertex stage of a shader that covers its whole target.
#include "shaders/include/common.glsl"

VARYING vec2 v_UV;

#ifdef VERTEX
void main() {
    v_UV = a_UV0.xy;
    gl_Position = vec4(a_Position, 1.0);
}
#endif
