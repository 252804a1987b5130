#pragma once

#include "engine/render/renderers/InstancedRenderer.h"
#include "game/core/Game.h"

namespace fernwick {

/// One cube of a light-up floor. The cubes share a renderer, and each keeps its values in its own instance: its place
/// in the pattern (x, y), its light weight (z) and when that last changed (w), from which the shader makes an
/// afterglow.
class Strobocube final : public Component {
public:
    static void Describe(Schema<Strobocube>& schema);

    void InitializeUV(Vec2 pointUV);
    /// 1 lights it, 0 leaves it to the floor's pattern.
    void UpdateColorWeight(float weight);

    Vec2 UVPoint() const { return Vec2(Values()); }
    float BaseColorWeight() const { return Values().z; }

private:
    void Awake() override;
    Vec4 Values() const { return _cubeRenderer->Instances()[_instance].data; }
    Vec4& EditValues() { return _cubeRenderer->EditInstances()[_instance].data; }

    Ref<InstancedRenderer> _cubeRenderer;  ///< Without one, the nearest above it.

    size_t _instance = 0;
};

}  // namespace fernwick
