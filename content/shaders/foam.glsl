// Extinguisher foam: puffy white blobs, drawn all at once. An instance's colour is its velocity, which stretches it
// along its flight; its data holds a seed, which lumps each blob its own way, and how far it has dissolved, which
// shrinks it away.
#include "shaders/include/common.glsl"

VARYING vec3 v_Normal;
VARYING vec3 v_ToEye;
VARYING float v_Shade;

#ifdef VERTEX
uniform float _Stretch;

void main() {
#ifdef INSTANCED
    vec3 velocity = a_InstanceColor.xyz;
    float seed = a_InstanceData.x;
    float dissolve = a_InstanceData.y;
#else
    vec3 velocity = vec3(0.0);
    float seed = 0.0;
    float dissolve = 0.0;
#endif
    // A lumpy ball that shrinks as it dissolves.
    float lump = 1.0 + 0.18 * sin(a_Position.x * 7.0 + seed) * sin(a_Position.y * 9.0 + seed * 1.7);
    vec3 local = a_Position * lump * (1.0 - dissolve * dissolve);
    vec3 world = WorldPosition(local);
    vec3 centre = WorldPosition(vec3(0.0));
    float speed = length(velocity);
    if (speed > 0.001) {
        vec3 along = velocity / speed;
        world += along * dot(world - centre, along) * min(speed * _Stretch, 2.0);
    }
    v_Normal = WorldNormal(a_Normal);
    v_ToEye = _CameraPosition - world;
    v_Shade = fract(seed * 0.37) * 0.08;
    gl_Position = ClipPosition(world);
}
#else
uniform vec4 _BaseColor;
uniform vec4 _ShadeColor;

void main() {
    vec3 normal = normalize(v_Normal);
    float light = Saturate(normal.y * 0.5 + 0.5);
    float rim = pow(1.0 - Saturate(dot(normal, normalize(v_ToEye))), 3.0);
    vec3 color = mix(_ShadeColor.rgb, _BaseColor.rgb, smoothstep(0.2, 0.7, light) - v_Shade) + rim * 0.25;
    o_Color = vec4(color, 1.0);
}
#endif
