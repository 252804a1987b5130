/*
 * Carries a sticker from the machine's slide to a surface. Initialize resets it and Show slides it
 * out and flips it. Then the fixed step casts rays from the detection points, and the first good
 * hit makes JointTo tie the sticker to an anchor on that surface. The regular step watches the
 * slide: once the pull has dragged it past breakPosLimit, the sticker leaves the machine and is
 * parented to the anchor for good. UnJoint undoes a tie before that point. isJointed and
 * isStickered mark the two stages, and stickDelay holds off the first.
 */
#include "game/weapons/stickers/Sticker.h"

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/weapons/stickers/StickerMachine.h"

namespace fernwick {
namespace {

constexpr float ShowDelay = 0.8f;     ///< Seconds before a sticker just shown may be pinned,
constexpr float UnJointDelay = 0.4f;  ///< and before one that was torn loose may be pinned again.
// Slide and flip follow one another and take 0.5 + 0.3 = 0.8 seconds together, as long as
// ShowDelay.
constexpr float SlideOutDuration = 0.5f;
constexpr float FlipDuration = 0.3f;
/// The share of the slide's outer limit at which a pinned sticker comes off.
constexpr float BreakShare = 0.8f;

}  // namespace

void Sticker::Describe(Schema<Sticker>& schema) {
    using Self = Sticker;
    schema.Field("stickPart", &Self::stickPart)
        .Field("flipPart", &Self::flipPart)
        .Field("detectFrom", &Self::detectFrom)
        .Field("detectTo", &Self::detectTo)
        .Field("jointDetectionLayer", &Self::jointDetectionLayer)
        .Field("costTMP", &Self::costTMP)
        .Field("detectRange", &Self::detectRange)
        .Field("detectPointsCount", &Self::detectPointsCount)
        .Field("xDriveSpring", &Self::xDriveSpring)
        .Field("yDriveSpring", &Self::yDriveSpring)
        .Field("zDriveSpring", &Self::zDriveSpring)
        .Field("xDriveDamp", &Self::xDriveDamp)
        .Field("yDriveDamp", &Self::yDriveDamp)
        .Field("zDriveDamp", &Self::zDriveDamp)
        .Field("jointForce", &Self::jointForce)
        .Field("articulationStiffnessDefault", &Self::articulationStiffnessDefault)
        .Field("articulationStiffnessJointed", &Self::articulationStiffnessJointed)
        .Field("jointMoveLimits", &Self::jointMoveLimits)
        .Field("defaultLimit", &Self::defaultLimit)
        .Field("unJointForce", &Self::unJointForce);
}

void Sticker::Inject(Container& services) { services.Fill(_persistentUpdateService); }

void Sticker::Awake() {
    // The spacing below divides by the count less one, so a single point would divide by zero.
    if (detectPointsCount < 2)
        throw std::invalid_argument(Owner().Path() + ": a sticker needs at least two detection points");
    if (flipPart) startFlipPartRot = flipPart->LocalRotation();
    FindReferences();
    if (!stickPart || !detectFrom || !detectTo) return;
    for (int i = 0; i < detectPointsCount; ++i) {
        // Both ends get a point: three of them stand at 0, 0.5 and 1 of the way.
        const float f = Clamp01(static_cast<float>(i) / static_cast<float>(detectPointsCount - 1));
        SceneObject& point = SceneObject::Create(fmt::format("Detect point {}", i));
        // Children of the moving part, so the rays travel and turn with it after this one
        // placement.
        point.SetParent(stickPart, Keep::WorldPose);
        point.SetPosition(Lerp(detectFrom->Position(), detectTo->Position(), f));
        point.SetLocalRotation(Slerp(detectFrom->LocalRotation(), detectTo->LocalRotation(), f));
        detectPoints.emplace_back(point);
    }
}

void Sticker::OnEnable() {
    // One handle serves both registrations; the update type tells them apart here and in
    // OnDisable.
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Fixed, {this, &Sticker::UpdateJointStep},
                                             _updateHandle, true);
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Sticker::UpdateStickerStep},
                                             _updateHandle, true);
}

void Sticker::OnDisable() {
    if (!_persistentUpdateService) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Fixed, _updateHandle);
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void Sticker::OnDestroy() {
    _showTween.Kill();
    _flipTween.Kill();
}

Ref<ArticulationBody> Sticker::ArticulationBody() {
    if (!articulationBody) articulationBody = GetComponent<engine::ArticulationBody>();
    return articulationBody;
}

Ref<RigidBody> Sticker::Rigidbody() {
    if (!rigidbody) rigidbody = GetComponent<RigidBody>();
    return rigidbody;
}

const std::vector<Ref<Collider>>& Sticker::Colliders() {
    // A flag rather than a test for an empty list, so a sticker without colliders isn't searched
    // again at each call.
    if (!_collidersFound) {
        colliders = GetComponentsInChildren<Collider>(Inactive::Include);
        _collidersFound = true;
    }
    return colliders;
}

void Sticker::FindReferences() {
    if (!surfaceMarker) surfaceMarker = GetComponent<Pickup>();
    Rigidbody();
    ArticulationBody();
    Colliders();
}

// Nothing else is ever tied to a sticker here but its anchor joint, which goes as the sticker comes off or is torn
// loose; one still there from a sticker taken out of play mid-way goes now.
void Sticker::RemoveAttachments() { DestroyAnchorJoint(); }

// Undoes whatever an earlier use left behind, including the disabled body and colliders of a
// pinned sticker. It belongs before Show, which moves the slide's target on from the upper limit
// set here.
void Sticker::Initialize() {
    FindReferences();
    RemoveAttachments();
    if (surfaceMarker) surfaceMarker->SetIsGrabbable(true);
    isStickered = false;
    isJointed = false;
    stickeredHit.reset();
    if (articulationBody) {
        articulationBody->SetImmovable(false);
        articulationBody->SetEnabled(true);
    }
    stickDelay = ShowDelay;
    SetSlideTarget(jointMoveLimits.y, articulationStiffnessDefault, true);
    // With a lower limit of -0.1 the sticker comes off once the slide is at -0.08 or below.
    breakPosLimit = BreakShare * jointMoveLimits.x;
    ChangeCollidersState(true);
}

void Sticker::SetSlideTarget(float target, float stiffness, bool limits) {
    if (!articulationBody) return;
    // The present drive is read, altered and written back, so that settings not named here, such
    // as its damping, stay as they are.
    ArticulationDrive drive = articulationBody->Drive(Axis::X);
    if (limits) {
        drive.lowerLimit = jointMoveLimits.x;
        drive.upperLimit = jointMoveLimits.y;
    }
    drive.stiffness = stiffness;
    drive.target = target;
    articulationBody->SetDrive(Axis::X, drive);
}

void Sticker::Show(StickerMachine& machine) {
    stickerMachine = machine;
    if (costTMP) costTMP->SetText(fmt::format("{}$", machine.Cost()));
    if (flipPart) flipPart->SetLocalRotation(startFlipPartRot);
    // A tween left from the last showing would go on moving the same slide and flip part.
    _flipTween.Kill();
    _showTween.Kill();
    const float upper = jointMoveLimits.y;
    _showTween = Tweens::Custom(this, SlideOutDuration, [this, upper](float c) {
        if (!articulationBody) return;
        ArticulationDrive drive = articulationBody->Drive(Axis::X);
        // From an upper limit of 0.1 to a rest position of 0, halfway through gives 0.05.
        drive.target = upper + (defaultLimit - upper) * Clamp01(c);
        articulationBody->SetDrive(Axis::X, drive);
    });
    _showTween.OnComplete([this] {
        if (articulationBody) {
            ArticulationDrive drive = articulationBody->Drive(Axis::X);
            drive.target = defaultLimit;
            articulationBody->SetDrive(Axis::X, drive);
        }
        // Started only once the slide is complete, so the sticker doesn't turn while still coming
        // out.
        if (flipPart) _flipTween = Tweens::LocalRotate(*flipPart, IdentityRotation, FlipDuration);
    });
}

void Sticker::UpdateJointStep(float deltaTime) {
    // Runs down in fixed steps and stops at zero; no ray is cast until then.
    stickDelay = Max(0.0f, stickDelay - deltaTime);
    if (stickDelay > 0 || isJointed) return;
    for (const Ref<SceneObject>& point : detectPoints) {
        if (!point) continue;
        const auto hit = Physics::Raycast({point->Position(), point->Forward()}, detectRange,
                                          {jointDetectionLayer, Triggers::Ignore});
        if (!hit || !hit->collider) continue;
        const Ref<SceneObject> hitObject = hit->GetObject();
        // Neither another sticker nor this one counts as a surface. Both the hit object and the
        // collider are looked at, as they may be different objects, and a refusal moves on to the
        // next point.
        if ((hitObject && hitObject->GetComponentInParent<Sticker>(Inactive::Include)) ||
            hit->collider->GetComponentInParent<Sticker>(Inactive::Include))
            continue;
        JointTo(*hit, *point);
        // One tie is enough: the first point to find a surface decides where the sticker goes.
        return;
    }
}

void Sticker::JointTo(const RaycastHit& hit, const SceneObject& ray) {
    isJointed = true;
    SceneObject& surface = *hit.GetObject();
    // The anchor object and its body are made once and used again for later ties; only the joint
    // on it is new each time.
    if (!connectJointObj) {
        connectJointObj = SceneObject::Create(Owner().Name() + " joint to " + surface.Name());
        connectJointObj->AddComponent<RigidBody>();
    }
    stickeredHit = hit;

    SceneObject& anchor = *connectJointObj;
    // As a child of the surface, the anchor follows it if it moves, and later takes the sticker
    // along.
    anchor.SetParent(&surface, Keep::WorldPose);
    anchor.SetPosition(hit.point);
    anchor.SetRotation(stickerMachine ? stickerMachine->Owner().Rotation() : Owner().Rotation());
    anchor.SetLocalScale(Vector::One);
    // Kinematic, so the joint's springs pull the sticker towards the anchor and not the anchor
    // towards the sticker.
    if (const Ref<RigidBody> body = anchor.GetComponent<RigidBody>()) body->SetKinematic(true);

    ConfigurableJoint& joint = anchor.AddComponent<ConfigurableJoint>();
    joint.SetMotion(JointMotion::Limited);
    const auto drive = [](float spring, float damp) { return JointDrive{spring, damp, 0}; };
    joint.SetLinearDrive(
        {drive(xDriveSpring, xDriveDamp), drive(yDriveSpring, yDriveDamp), drive(zDriveSpring, zDriveDamp)});
    joint.SetRotationDriveMode(RotationDriveMode::PerAxis);
    joint.SetAngularDrive(
        {drive(xDriveSpring, xDriveDamp), drive(yDriveSpring, yDriveDamp), drive(yDriveSpring, yDriveDamp)});
    joint.SetSlerpDrive(drive(zDriveSpring, zDriveDamp));
    // Pinned by the point of the ray that found the surface, so the sticker lies on it rather than where the ray
    // began.
    joint.SetConnectedAnchor(Owner().InverseTransformPoint(ray.Position()));
    // And flat on it, whatever the slant at which the machine met it: turned like the machine, a sticker pressed on at
    // an angle would come off with one edge in the wall and the other standing out.
    const Quat flat = FromToRotation(Owner().Forward(), -hit.normal);
    // Shifted by the gap between the ray's start and its hit: a detection point 0.1 short of the
    // wall moves the sticker 0.1 along the ray.
    const Vec3 pinned = Owner().Position() + hit.point - ray.Position();
    // The turn goes about the hit point, which therefore stays on the surface. The pose is kept
    // relative to the anchor, so it still holds if the surface moves before the sticker comes off.
    _pinnedPose =
        Inverse(anchor.WorldPose()) * Pose{hit.point + flat * (pinned - hit.point), flat * Owner().Rotation()};
    joint.Connect(articulationBody.Get());
    connectJoint = joint;

    // The slide still pulls towards its rest position, now with the jointed stiffness, and the
    // hand must overcome that to tear the sticker from the machine.
    SetSlideTarget(defaultLimit, articulationStiffnessJointed, true);
    OnJointed();
}

void Sticker::UpdateStickerStep(float) {
    if (!isJointed || isStickered || !articulationBody) return;
    // The lower limit is the far end of the pull, so anything above the threshold is still on the
    // machine.
    if (articulationBody->JointPosition()[0] > breakPosLimit) return;

    isStickered = true;
    // Off before the sticker is moved, so that physics no longer drives the pose set below.
    articulationBody->SetEnabled(false);
    // Where it was pinned, however far the pull has dragged it off the surface within the last frame.
    if (connectJointObj) {
        // The parent comes first, because _pinnedPose is local to the anchor.
        Owner().SetParent(connectJointObj, Keep::WorldPose);
        Owner().SetLocalPose(_pinnedPose);
    }
    // Only the joint goes; the anchor stays as the sticker's parent.
    DestroyAnchorJoint();
    if (surfaceMarker) surfaceMarker->SetIsGrabbable(false);
    ChangeCollidersState(false);
    OnStickered(stickeredHit.value_or(RaycastHit{}));
}

void Sticker::UnJoint() {
    isJointed = false;
    // Without a wait the next fixed step could pin it straight back to the surface it was torn
    // from.
    stickDelay = UnJointDelay;
    DestroyAnchorJoint();
    // The target stays where the drive has it and the limits aren't touched; only the stiffness
    // returns to that of a free sticker.
    SetSlideTarget(articulationBody ? articulationBody->Drive(Axis::X).target : defaultLimit,
                   articulationStiffnessDefault, false);
    stickeredHit.reset();
}

void Sticker::DestroyAnchorJoint() {
    // The member is emptied first, so a repeated call finds nothing to destroy.
    const Ref<ConfigurableJoint> joint = std::exchange(connectJoint, nullptr);
    if (!joint) return;
    // Disabled as well, so it stops pulling now, whenever the destruction itself takes place.
    joint->SetEnabled(false);
    joint->Destroy();
}

void Sticker::ChangeCollidersState(bool state) {
    // The pickup's own list is preferred; the sticker's search through its children serves only
    // when there is no pickup.
    const std::vector<Ref<Collider>>& all = surfaceMarker ? surfaceMarker->Colliders() : Colliders();
    for (const Ref<Collider>& collider : all) {
        if (collider) collider->SetEnabled(state);
    }
}

}  // namespace fernwick
