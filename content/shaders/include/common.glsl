// What every shader starts from. All colours are as they are shown, not linear, unless their name says otherwise.

uniform float _Time;
uniform float _UnscaledTime;
uniform vec3 _CameraPosition;
uniform vec2 _ScreenSize;
uniform float _GlowInAlpha;

float Saturate(float x) { return clamp(x, 0.0, 1.0); }
float MaxOf(vec3 v) { return max(v.x, max(v.y, v.z)); }
// 0 up to `edge - softness`, 1 from `edge + softness`.
float SoftStep(float edge, float softness, float x) { return Saturate((x - edge) * (0.5 / softness) + 0.5); }
vec2 TransformUV(vec2 uv, vec4 scaleAndOffset) { return uv * scaleAndOffset.xy + scaleAndOffset.zw; }
// The alpha for an opaque surface to write; `glow` runs from 0 to 1.
float GlowAlpha(float glow) { return 1.0 - Saturate(glow) * _GlowInAlpha; }

#ifdef VERTEX
#define VARYING out

in vec3 a_Position;
in vec3 a_Normal;
in vec4 a_Color;
in vec4 a_UV0;
in vec4 a_UV1;

uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToView;
uniform mat4 _Projection;
uniform mat4 _ViewProjection;

#ifdef INSTANCED
in mat4 a_InstanceMatrix;
in vec4 a_InstanceColor;
in vec4 a_InstanceData;

#ifdef GPU_SKINNING
in vec4 a_Weights;
in vec4 a_Bones;
uniform highp usampler2D _BonesDataBuffer;

// Three records from where the instance's bones begin: the top rows of the bone's matrix, whose last row is 0, 0, 0, 1.
mat4 BoneMatrix(float bone) {
    int first = int(a_InstanceData.x + bone + 0.5) * 3;
    mat4 rows = mat4(vec4(0.0), vec4(0.0), vec4(0.0), vec4(0.0, 0.0, 0.0, 1.0));
    for (int row = 0; row < 3; ++row) {
        int index = first + row;
        rows[row] = uintBitsToFloat(texelFetch(_BonesDataBuffer, ivec2(index & 255, index >> 8), 0));
    }
    return transpose(rows);
}

// The blend of the vertex's bones, which take the rest pose into the world. One that no bone moves follows the object.
mat4 BlendBones() {
    float total = dot(a_Weights, vec4(1.0));
    if (total <= 0.0) return _ObjectToWorld;
    vec4 w = a_Weights / total;
    return BoneMatrix(a_Bones.x) * w.x + BoneMatrix(a_Bones.y) * w.y + BoneMatrix(a_Bones.z) * w.z +
           BoneMatrix(a_Bones.w) * w.w;
}

// Once a vertex, though its position and its normal both ask: a software renderer would read every bone twice.
mat4 skinMatrix;
bool skinMatrixReady = false;
mat4 ObjectToWorld() {
    if (!skinMatrixReady) {
        skinMatrix = BlendBones();
        skinMatrixReady = true;
    }
    return skinMatrix;
}
#else
mat4 ObjectToWorld() { return _ObjectToWorld * a_InstanceMatrix; }
#endif
vec4 InstanceColor() { return a_InstanceColor; }
#else
mat4 ObjectToWorld() { return _ObjectToWorld; }
vec4 InstanceColor() { return vec4(1.0); }
#endif

vec3 WorldPosition(vec3 position) { return (ObjectToWorld() * vec4(position, 1.0)).xyz; }
vec4 ClipPosition(vec3 world) { return _ViewProjection * vec4(world, 1.0); }

#ifdef GPU_SKINNING
// As the bones turn it, blend and all, the way the processor bends a mesh.
vec3 WorldNormal(vec3 normal) { return normalize(mat3(ObjectToWorld()) * normal); }
#else
// Through the cofactors, which stay right under uneven and mirroring scales.
vec3 WorldNormal(vec3 normal) {
    mat3 m = mat3(ObjectToWorld());
    vec3 x = cross(m[1], m[2]);
    vec3 turned = x * normal.x + cross(m[2], m[0]) * normal.y + cross(m[0], m[1]) * normal.z;
    return turned * (dot(x, m[0]) < 0.0 ? -1.0 : 1.0) * inversesqrt(max(dot(turned, turned), 1e-30));
}
#endif

// Lays a mesh out flat over the target, by its texture coordinates. Draw it with culling off.
vec4 ClipPositionOfUV(vec2 uv) { return vec4(uv * 2.0 - 1.0, 0.0, 1.0); }
#endif

#ifdef FRAGMENT
#define VARYING in

out vec4 o_Color;
#endif
