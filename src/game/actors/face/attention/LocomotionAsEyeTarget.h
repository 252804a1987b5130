#pragma once

#include "game/actors/eyetargets/EyeTarget.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

class AttentionModule;
class LocomotionAnimatorModule;

/// Lets a walking actor look where it is going: while it walks, the point it steers for is one more candidate of
/// its attention, one that only this actor knows.
class LocomotionAsEyeTarget final : public Component {
public:
    static void Describe(Schema<LocomotionAsEyeTarget>& schema);

    /// Null until the walking module has made its steering point.
    Ref<EyeTarget> Target() const { return _eyeTarget; }

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    Routine WaitForSteeringPoint();
    void Tick(float deltaTime);

    Ref<AttentionModule> _attentionModule;
    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<PersistentUpdateService> _persistentUpdateService;

    Ref<EyeTarget> _eyeTarget;
    UpdateHandle _handle{this};
};

}  // namespace fernwick
