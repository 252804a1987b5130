#pragma once

#include "engine/animation/ik/BodyIK.h"
#include "engine/physics/Query.h"
#include "game/core/Game.h"

namespace engine {
class Animator;
class CapsuleCollider;
}  // namespace engine

namespace fernwick {

class AnimatorModule;

/// Holds a walker's feet where they were planted. Each foot keeps a pose of its own that follows the animated foot
/// only as fast as the foot's weight allows, and its IK goal is pulled to that pose with the same weight; no foot goes
/// below a least height. The weights come from the clips: they animate the locomotion bone, whose local x is the
/// left foot's slip and local y the right foot's, and a foot lets go entirely at a slip of `coefficient`.
class LocomotionLegsFixer final : public Component {
public:
    static void Describe(Schema<LocomotionLegsFixer>& schema);

    bool IsForceIgnore() const { return _isForceIgnore; }
    /// 0 stands up straight, 1 is a full crouch: the body's capsule and the legs shorten.
    void Crouch(float crouchWeight);
    /// The height under a foot bone: the ground beneath it, while crouching, when that is lower.
    float GetRaycastHeight(const SceneObject& bone) const;

private:
    struct Foot {
        Vec3 lastPosition;
        Quat lastRotation;
        float weight = 0;
    };

    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnAnimatorIK(int layer);
    bool Initialize();
    float TargetWeight(float slip) const;
    void PlaceFoot(IKLimb limb, const SceneObject& bone, float targetWeight, float referenceHeight, Foot& foot);
    void ClearGoals(Animator& animator);

    float _weightLerpSpeed = 10;  ///< How fast a foot's weight follows its target, per second.
    Vec3 _rotationOffset;         ///< Degrees added to both foot bones' rotations.
    bool _isForceIgnore = false;
    Ref<SceneObject> _locomotionBone;        ///< Without one, both feet are held at full weight.
    float _minLegHeight = 0;                 ///< Metres above the avatar's root.
    float _coefficient = 3.57f;              ///< The slip at which a foot lets go.
    bool _usePlacing = false;                ///< Crouching: feet are placed from the hips down.
    float _legRaycastHeight = 0.1f;          ///< Metres above the bone that the ground probe starts.
    float _legRaycastLength = 0.5f;          ///< Metres.
    float _legGroundOffset = 0.1f;           ///< Metres of foot above the probed ground.
    float _legLength = 1;                    ///< Metres, hips to sole, for crouching.
    LayerMask _layerMask;                    ///< What the ground probe hits.
    Ref<CapsuleCollider> _mainCollider;      ///< The body's capsule, shortened when crouching.
    float _fullCrouchLegHeight = 0.5f;       ///< Metres.
    float _fullCrouchColliderHeight = 1.3f;  ///< Metres.

    Ref<AnimatorModule> _animatorModule;
    Ref<Animator> _animator;
    Ref<SceneObject> _root;
    Ref<SceneObject> _hipsBone, _leftFootBone, _rightFootBone;
    Foot _left, _right;
    float _hipsHeightOffset = 0;
    float _defaultLegHeight = 1, _defaultColliderHeight = 0;
    bool _needsInitialization = true;
};

}  // namespace fernwick
