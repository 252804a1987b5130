// The toon look, for shaders to build on; shaders/toon.glsl is the smallest example.
//   vertex stage:    ToonVertex vertex = ReadVertex();     change it;  EmitVertex(vertex);
//   fragment stage:  ToonSurface surface = ReadSurface();  change it;  o_Color = Shade(surface);
// Varyings that the fragment stage does not read cost nothing.
#include "shaders/include/lighting.glsl"

VARYING vec4 v_Color;     // Surface colour and opacity.
VARYING vec4 v_Light;     // Linear light but for the key; how much the surface faces the key.
VARYING vec4 v_Key;       // Linear key light; how much the surface ignores light.
VARYING vec4 v_Gloss;     // The normal's offset from the highlight's middle, in its radii; the highlight's strength.
VARYING vec4 v_Emission;  // Added colour; the alpha that carries the glow.
VARYING vec2 v_Rim;       // How far the surface turns from the eye; the rim's strength.
VARYING vec2 v_Curve;     // A number that varies wherever the surface curves; how much it faces the leaning key.
VARYING vec2 v_UV;        // With the base map's scale and offset.
VARYING vec2 v_MeshUV;
VARYING vec3 v_Position;  // In the world.
VARYING vec3 v_Normal;
VARYING vec3 v_ObjectPosition;
VARYING float v_Exposure;  // The share of the point lights that arrives.

#ifdef VERTEX
#include "shaders/include/toon_vertex.glsl"
#else
#include "shaders/include/toon_fragment.glsl"
#endif
