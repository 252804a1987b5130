// The vertex stage of water lying on a flat disc: v_Disc is the disc's own x and z, doubled to run from -1 to 1 across
// it, and v_ToEye the way from the point to the eye.
#include "shaders/include/common.glsl"

VARYING vec2 v_Disc;
VARYING vec3 v_ToEye;

#ifdef VERTEX
void main() {
    v_Disc = a_Position.xz * 2.0;
    vec3 position = WorldPosition(a_Position);
    v_ToEye = _CameraPosition - position;
    gl_Position = ClipPosition(position);
}
#endif
