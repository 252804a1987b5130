#pragma once

#include "engine/physics/Query.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace engine {
class ArticulationBody;
class Collider;
class ConfigurableJoint;
class RigidBody;
class Text;
}  // namespace engine

namespace fernwick {

class PersistentUpdateService;
class Pickup;
class StickerMachine;

/// One sticker of a sticker machine. It rides out of the machine's slot on a slide; pressed on a surface, its rays
/// find it and a joint pins it there, and once the machine is pulled back far enough along the slide it comes off and
/// stays on the surface for good, until the pool hands it out again.
class Sticker final : public Component {
public:
    static void Describe(Schema<Sticker>& schema);

    /// It came off the machine and stays where it was pinned.
    Event<const RaycastHit&> OnStickered;
    /// It was pinned to a surface.
    Event<> OnJointed;

    /// Each time the pool hands it out.
    void Initialize();
    /// Slides it out of the slot of `machine`, labelled with its price.
    void Show(StickerMachine& machine);
    /// Lets go of the surface it is pinned to; it may be pinned again after a short wait.
    void UnJoint();
    void ChangeCollidersState(bool state);

    bool IsStickered() const { return isStickered; }
    bool IsJointed() const { return isJointed; }
    Ref<engine::ConfigurableJoint> ConnectJoint() const { return connectJoint; }
    Ref<engine::ArticulationBody> ArticulationBody();
    Ref<engine::RigidBody> Rigidbody();
    const std::vector<Ref<engine::Collider>>& Colliders();
    /// Seconds before it may be pinned.
    float StickDelay() const { return stickDelay; }
    Ref<SceneObject> AnchorObject() const { return connectJointObj; }
    const std::vector<Ref<SceneObject>>& DetectPoints() const { return detectPoints; }

    /// The physics step and the frame step.
    void UpdateJointStep(float deltaTime);
    void UpdateStickerStep(float deltaTime);

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FindReferences();
    void RemoveAttachments();
    void SetSlideTarget(float target, float stiffness, bool limits);
    void JointTo(const RaycastHit& hit, const SceneObject& ray);
    void DestroyAnchorJoint();

    Ref<SceneObject> stickPart;
    Ref<SceneObject> flipPart;
    Ref<SceneObject> detectFrom;
    Ref<SceneObject> detectTo;
    LayerMask jointDetectionLayer;
    Ref<engine::Text> costTMP;
    float detectRange = 0.03f;  ///< Metres each ray reaches.
    int detectPointsCount = 5;  ///< At least 2.
    float xDriveSpring = 100000;
    float yDriveSpring = 100000;
    float zDriveSpring = 100000;
    float xDriveDamp = 100;
    float yDriveDamp = 100;
    float zDriveDamp = 100;
    float jointForce = 0;                       ///< Unused.
    float articulationStiffnessDefault = 1000;  ///< Of the slide while it is free.
    float articulationStiffnessJointed = 100;   ///< While it is pinned.
    Vec2 jointMoveLimits;                       ///< Of the slide, metres.
    float defaultLimit = 0.02f;                 ///< Where on the slide a sticker that is shown rests.
    float unJointForce = 7;                     ///< Unused.

    Ref<PersistentUpdateService> _persistentUpdateService;

    Ref<engine::RigidBody> rigidbody;
    Ref<engine::ArticulationBody> articulationBody;
    std::vector<Ref<engine::Collider>> colliders;
    bool _collidersFound = false;
    std::vector<Ref<SceneObject>> detectPoints;
    bool isStickered = false;
    bool isJointed = false;
    Ref<engine::ConfigurableJoint> connectJoint;
    float breakPosLimit = 0;
    float stickDelay = 0;
    Quat startFlipPartRot;
    Ref<Pickup> surfaceMarker;
    Ref<SceneObject> connectJointObj;
    Ref<StickerMachine> stickerMachine;
    std::optional<RaycastHit> stickeredHit;
    Pose _pinnedPose;  ///< In the anchor's space.
    Tween _showTween;
    Tween _flipTween;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
