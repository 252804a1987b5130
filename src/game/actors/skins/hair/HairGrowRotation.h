#pragma once

#include "engine/animation/Animator.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/core/Game.h"

namespace fernwick {

/// Tells the hair's materials where the head is, as a capsule in the frame of the hair's first bone, and how fast the
/// head moves, for hair that sways.
class HairGrowRotation final : public Component {
public:
    static void Describe(Schema<HairGrowRotation>& schema);

    /// Works the capsule out again and writes it; the hair's module calls this every frame.
    void Process();

private:
    void Start() override;
    /// The frame that the capsule is given in: the hair's first bone, or the renderer itself.
    SceneObject& RootBone() const;

    Ref<Animator> _animator;
    Ref<SkinnedMeshRenderer> _renderer;
    Vec3 _offset;            ///< Of the capsule, in the head bone's space.
    Vec3 _axis{0, 1, 0};     ///< In the head bone's space.
    Vec3 _inverse{1, 1, 1};  ///< Passed on to the shader.
    float _height = 1;       ///< Metres.
    float _radius = 0.4f;    ///< Metres.
    float _shakeMultiplier = 1;
    float _shakeLerpSpeed = 1;  ///< How quickly the sway follows the head, a second.
    bool _useFakePhysic = false;

    Vec3 _lastLocalPoint;
    Vec3 _localVelocity;
    std::vector<Asset<Material>> _materials;
};

}  // namespace fernwick
