/*
 * Fades one shared weight towards a target and writes it to the listed blend shapes. Each step
 * stores the weight as well as showing it, so a fade cut short leaves the next one its starting
 * point.
 */
#include "game/grab/helpers/BlendShapePickupPresser.h"

#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/scene/Tweens.h"

namespace fernwick {

namespace {
constexpr float FullWeight = 100;
}

void BlendShapePickupPresser::SkinnedManipulator::Describe(Schema<SkinnedManipulator>& schema) {
    schema.Required("renderer", &SkinnedManipulator::renderer)
        .Field("blendShapeIndex", &SkinnedManipulator::blendShapeIndex);
}

void BlendShapePickupPresser::Describe(Schema<BlendShapePickupPresser>& schema) {
    schema.Field("skinnedManipulators", &BlendShapePickupPresser::_skinnedManipulators)
        .Field("fadeDuration", &BlendShapePickupPresser::_fadeDuration);
}

void BlendShapePickupPresser::FadeTo(float target) {
    // Ends a fade still under way first, or both would go on writing the same weight.
    Tweens::Kill(*this);
    Tweens::Value(this, _currentWeight, target, _fadeDuration, [this](float weight) {
        _currentWeight = weight;
        UpdateBlendShapes(weight);
    });
}

void BlendShapePickupPresser::UpdateBlendShapes(float weight) {
    // Scales to the renderer's range: a weight of 0.25 is set as 25.
    for (const auto& [renderer, blendShapeIndex] : _skinnedManipulators)
        renderer->SetBlendShapeWeight(blendShapeIndex, weight * FullWeight);
}

}  // namespace fernwick
