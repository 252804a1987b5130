#pragma once

#include "game/core/Game.h"

namespace fernwick {

class AnimatorModule;

/// A bone whose pose the game sets itself, such as a bruise: after every animation pass it goes back to the pose it
/// woke with, turned by an offset and scaled.
class AnimatorForceTransformKey final : public Component {
public:
    static void Describe(Schema<AnimatorForceTransformKey>& schema);

    Vec3 Position() const { return Owner().Position(); }
    void SetRotationOffset(Vec3 degrees) { _rotationOffset = degrees; }
    void SetScale(Vec3 scale) { _scale = scale; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnDestroy() override;
    void Apply(int layer);

    Vec3 _rotationOffset;       ///< Degrees, after the pose it woke with.
    Vec3 _scale = Vector::One;  ///< Times the scale it woke with, per axis.

    Ref<AnimatorModule> _animatorModule;

    Pose _initLocalPose;
    Vec3 _initLocalScale = Vector::One;
};

}  // namespace fernwick
