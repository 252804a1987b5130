#include "shaders/include/common.glsl"

uniform float _AnimationSpeed;
uniform float _ActivateTime;
uniform float _ActivateState;

// 0 to 1. The head start lets a highlight that does not fade show in the very frame of its switch, paused or not.
float Presence() {
    float progress = Saturate((_Time - _ActivateTime + 0.001) * _AnimationSpeed);
    return mix(1.0 - progress, progress, _ActivateState);
}
