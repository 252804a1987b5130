#pragma once

#include "engine/animation/HumanBone.h"
#include "engine/animation/ik/BodyIK.h"
#include "game/actors/framework/ActorModule.h"
#include "game/actors/ik/HandReachFade.h"

namespace fernwick {

class AnimatorModule;

/// Reaches both hands for two points held still relative to an origin, such as the bars of a cage or a rail, but
/// only as far as the animated hands already come near them: sideways and forwards to the point, keeping their
/// animated height, and more weakly the farther they are from it.
class HandCageIKModule final : public ActorModule {
public:
    static void Describe(Schema<HandCageIKModule>& schema);

    void BeginIK(Ref<SceneObject> point);
    /// The weight then fades out from where it is.
    void EndIK() { _fade.isWanted = false; }
    /// One hand's goal: the point at `offset` in the origin's frame, turned by `rotationOffset` (degrees).
    void MoveHand(HumanBone bone, IKLimb goal, Vec3 offset, Vec3 rotationOffset);

    float FadeWeight() const { return _fade.weight; }

private:
    void Inject(Container& services) override;
    void InitializeModule() override {}
    void OnEnable() override;
    void OnAnimatorIK(int layer);

    Vec3 _leftOffset{};                ///< The left hand's point, in the origin's frame.
    Vec3 _rightOffset{};               ///< The right hand's point, in the origin's frame.
    Vec3 _leftRotationOffset{};        ///< Degrees, from the origin's rotation.
    Vec3 _rightRotationOffset{};       ///< Degrees, from the origin's rotation.
    Vec2 _distanceRange{0.06f, 0.2f};  ///< Metres: full weight within the first, none beyond the second.
    float _weightLerpDuration = 0.5f;  ///< Seconds to fade the reach fully in or out.
    HandReachFade _fade;

    Ref<SceneObject> _origin;
    Ref<AnimatorModule> _animatorModule;
};

}  // namespace fernwick
