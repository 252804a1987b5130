#pragma once

#include "game/actors/face/expressions/FaceBlendshapes.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

class CullingGroupElement;
class FaceBlendshapesModule;

/// One driver bone: how far it has moved from its parent's origin, or how much it has shrunk, along each axis
/// drives the listed channels.
struct BlendshapeTarget {
    static void Describe(Schema<BlendshapeTarget>& schema);

    /// Writes what the bone's present position and scale say.
    void UpdateBlendshapes(FaceBlendshapesModule& face, float scale, int instanceID) const;
    /// Each channel but `None` gets min(|value|, 1), or 1 less that when `inverse`.
    static void TryUpdateBlendshape(FaceBlendshapesModule& face, std::span<const FaceBlendshapes> names, float value,
                                    bool inverse, int influencerID);

    Ref<SceneObject> _target;
    bool _inversePosition = false;
    bool _inverseScale = true;  ///< A bone at full size drives nothing, one shrunk to nothing drives fully.
    std::vector<FaceBlendshapes> _positionX, _positionY, _positionZ;
    std::vector<FaceBlendshapes> _scaleX, _scaleY, _scaleZ;
};

/// Copies animated driver bones into face channels every frame, as one writer among the others, while the actor
/// is in view.
class BlendshapeAnimator final : public Component {
public:
    static void Describe(Schema<BlendshapeAnimator>& schema);

    float Weight() const { return _weight; }
    void SetWeight(float weight) { _weight = weight; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Animate(float deltaTime);
    PersistentUpdateType UpdateType() const {
        return _inLateUpdate ? PersistentUpdateType::Late : PersistentUpdateType::Regular;
    }

    bool _inLateUpdate = false;  ///< After the animation of this frame, rather than before it.
    std::vector<BlendshapeTarget> _blendshapes;
    float _fbxScale = 0.28f;  ///< The displacement in metres, or the scale, that counts as full.
    Ref<CullingGroupElement> _cullingGroupElement;
    float _weight = 1;  ///< Kept for those who set it; the copy is always whole.

    Ref<FaceBlendshapesModule> _faceBlendshapesModule;
    Ref<PersistentUpdateService> _persistentUpdateService;

    UpdateHandle _handle{this};
    int _instanceID = 0;
};

}  // namespace fernwick
