#pragma once

#include "game/core/Game.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace fernwick {

/// Shows an item squeezed, through blend shapes, while it is being used.
class BlendShapePickupPresser final : public Component {
public:
    struct SkinnedManipulator {
        static void Describe(Schema<SkinnedManipulator>& schema);

        Ref<SkinnedMeshRenderer> renderer;
        int blendShapeIndex = 0;
    };

    static void Describe(Schema<BlendShapePickupPresser>& schema);

    void Play() { FadeTo(1); }
    void Stop() { FadeTo(0); }
    /// From wherever it has got to. Weights run from 0 to 1.
    void FadeTo(float target);
    void UpdateBlendShapes(float weight);

private:
    std::vector<SkinnedManipulator> _skinnedManipulators;
    float _fadeDuration = 0.3f;  ///< Seconds.

    float _currentWeight = 0;
};

}  // namespace fernwick
