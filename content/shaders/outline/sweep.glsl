// Two streaks of light that cross a quad, seen only where the outline's stencil marks the item.
#include "shaders/outline/fade.glsl"

VARYING float v_Across;
VARYING vec4 v_Color;

#ifdef VERTEX
uniform vec4 _BaseColor;
uniform vec4 _GlobalShineColor;
uniform float _ShineTime;
uniform float _ShineSpeed;
// x: where the streaks start, in tenths of a metre before a point just outside the largest item.
uniform vec4 _ShineDiapasonOffset;

void main() {
    float start = -0.5 - _ShineDiapasonOffset.x * 0.1;
    v_Across = a_Position.x * 2.0 - start - (_Time - _ShineTime) * _ShineSpeed;
    v_Color = _BaseColor * _GlobalShineColor;
    v_Color.a *= Presence();
    gl_Position = ClipPosition(WorldPosition(a_Position * 2.0));
}
#else
float Streak(float middle, float halfWidth) { return 1.0 - SoftStep(halfWidth, 0.004, abs(v_Across - middle)); }

void main() { o_Color = vec4(v_Color.rgb, v_Color.a * (Streak(0.0, 0.028) + Streak(-0.055, 0.009))); }
#endif
