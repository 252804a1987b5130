#pragma once

#include "engine/base/Curve.h"
#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace engine {
class ArticulationBody;
class CapsuleCollider;
}  // namespace engine

namespace fernwick {

class PersistentUpdateService;

/// Gives the microphone's stand a shape that bends with it: a chain of capsules along its line, each following the
/// bent line as far as a curve says.
class MicrophoneColliderCreator final : public Component {
public:
    static void Describe(Schema<MicrophoneColliderCreator>& schema);

    const std::vector<Ref<CapsuleCollider>>& Colliders() const { return _colliders; }
    void UpdateColliderPoses();

private:
    void Inject(Container& services) override;
    void CheckSettings();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStep(float deltaTime);

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<CapsuleCollider> _targetCapsuleCollider;  ///< The first of the chain; the others are copies of it.
    Ref<SceneObject> _pointA;
    Ref<SceneObject> _pointB;
    Curve _collidersTransformCurve;  ///< From the place along the line to how far a capsule follows it.
    int _resolution = 10;
    Ref<ArticulationBody> _microphoneBody;

    std::vector<Vec3> _startPoses;
    std::vector<Ref<CapsuleCollider>> _colliders;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
