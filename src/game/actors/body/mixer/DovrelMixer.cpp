/*
 * Blends a rig's animated bones with their physical bodies. UpdateBones notes the pose before the
 * animator runs, MixAnimation takes the animator's pose and puts on it the bodies that only
 * follow, UpdateJoints drives the dynamic ones towards the pose last mixed, and MixVisual writes
 * the bodies' poses back onto the animated bones. The animator's mode decides whether frames or
 * fixed steps run these passes; in unscaled mode none runs. They share the held pointers, the last
 * mix's flags and the current state, and rely on parents standing before their children.
 */
#include "game/actors/body/mixer/DovrelMixer.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/KinematicSwitches.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"

namespace fernwick::RagdollVantorMixer {
namespace {

// The animator counts as having left a bone alone below these.
constexpr float StillDistanceSquared = 9.9999994e-11f;
// The dot of two unit quaternions is the cosine of half the angle between them, so a bone is still
// when it lies above this: a turn of less than about 0.16 degrees. The squared distance stands for
// about 0.00001 units.
constexpr float StillRotationDot = 0.999999f;

}  // namespace

SceneObject& DovrelMixer::HeldBone::Anim(const Bone& bone) const { return anim ? *anim : *bone.animTransform; }

SceneObject& DovrelMixer::HeldBone::Phys(const Bone& bone) const { return phys ? *phys : *bone.physTransform; }

// A bone without a body counts as not kinematic, so MixAnimation does not place it directly.
bool DovrelMixer::HeldBone::IsKinematic() const { return body && body->IsKinematic(); }

void DovrelMixer::Describe(Schema<DovrelMixer>& schema) {
    schema.Field("animator", &DovrelMixer::_animator)
        .Field("calculateJointAnchors", &DovrelMixer::_calculateJointAnchors)
        .Field("collidersToIgnore", &DovrelMixer::_collidersToIgnore)
        .Required("bones", &DovrelMixer::_bones)
        .Field("states", &DovrelMixer::_states)
        .Field("currentState", &DovrelMixer::_currentState)
        .Field("ragdollContainer", &DovrelMixer::_ragdollContainer)
        .AfterRead(&DovrelMixer::CheckSettings)
        .ExecutionOrder(1000);
}

// Parents must come first because the passes go through the list once, forwards, and a child reads
// what its parent got in the same pass. Bone 3 may have parent 0, 1 or 2; with 3 or -1 it is
// refused, which also leaves the root as the only bone without a parent.
void DovrelMixer::CheckSettings() {
    const int count = static_cast<int>(_bones.size());
    if (count == 0 || !_bones[0].IsRoot()) throw std::invalid_argument("the first bone must be the root");
    for (int i = 1; i < count; ++i) {
        if (_bones[i].parentID < 0 || _bones[i].parentID >= i)
            throw std::invalid_argument(fmt::format("the parent of bone {} must come before it", i));
    }
    // A mixer without states is allowed and its index is then not checked, so code that reads the
    // current state must first see that the list is not empty.
    if (!_states.empty() && (_currentState < 0 || _currentState >= static_cast<int>(_states.size())))
        throw std::invalid_argument("currentState is not one of the states");
    for (const State& state : _states) {
        if (state.bonesStates.size() != _bones.size())
            throw std::invalid_argument(fmt::format("state '{}' needs one entry for each bone", state.name));
    }
}

// Gives the joint's target rotation in the joint's own axes, measured from the start rotation.
// When target and start are equal the result is the identity; a target turned 30 degrees about the
// joint's axis from the start gives 30 degrees the other way, as the inverse of the target comes
// first.
Quat DovrelMixer::CalculateRotation(Vec3 axis, Vec3 secondaryAxis, Quat targetRotation, Quat startRotation) {
    const Vec3 forward = Normalized(Cross(axis, secondaryAxis));
    const Vec3 up = Normalized(Cross(forward, axis));
    const Quat axes = LookRotation(forward, up);
    return Inverse(axes) * Inverse(targetRotation) * startRotation * axes;
}

void DovrelMixer::Awake() {
    for (Bone& bone : _bones) {
        if (!bone.rigidbody) bone.rigidbody = bone.physTransform->GetComponent<RigidBody>();
        if (!bone.joint && !bone.IsRoot()) bone.joint = bone.physTransform->GetComponent<ConfigurableJoint>();
        if (!bone.collider) bone.collider = bone.physTransform->GetComponent<Collider>();
        bone.initAnimPosition = bone.animTransform->Position();
        bone.initAnimRotation = bone.animTransform->Rotation();
        // With the animated bone at a yaw of 20 and the physical one at 110, the offset is a yaw
        // of 90.
        bone.offset = bone.rotOffset.value_or(Inverse(bone.animTransform->Rotation()) * bone.physTransform->Rotation());
        // The root has no parent to be measured against, so its start rotation is its world
        // rotation.
        const Quat parentRotation = bone.IsRoot() ? IdentityRotation : _bones[bone.parentID].physTransform->Rotation();
        bone.startLocalRotation =
            bone.physStartLocalRotation.value_or(Inverse(parentRotation) * bone.physTransform->Rotation());
        if (!bone.rigidbody) continue;
        // The map keeps the first bone that claimed the body; the later one is only reported.
        if (!_bonesDictionary.emplace(bone.rigidbody.Get(), &bone).second)
            Log::Error("The body of bone '{}' belongs to another bone too", bone.name);
    }
    if (!_animator) _animator = _bones[0].animTransform->GetComponentInParent<Animator>(Inactive::Include);
    _initRootLocalPosition = _bones[0].animTransform->LocalPosition();
    _initRootLocalRotation = _bones[0].animTransform->LocalRotation();
    // Room for the mixes, which the evening's first mix of a guest would otherwise make.
    _kinematicInMix.resize(_bones.size());
    _held.resize(_bones.size());
}

// Enabling sets the bodies' collision detection anew from whether the mixer is active, over
// whatever SetCollisionsActivity was last told.
void DovrelMixer::OnEnable() {
    RestartRoutine(_afterPhysics, AfterPhysicsRoutine());
    SetCollisionsActivity(IsActiveOrTrue());
}

void DovrelMixer::Start() {
    for (const Ref<Collider>& first : _collidersToIgnore) {
        for (const Ref<Collider>& second : _collidersToIgnore) {
            if (first && second && first != second) first->IgnoreCollision(*second);
        }
    }
    for (Bone& bone : _bones) {
        // The inner loop meets the bone itself too, so the colliders of one bone are also set to
        // ignore each other when it has no self-collision.
        for (Bone& other : _bones) Bone::IgnoreCollision(bone, other, !bone.selfCollision);
        for (const Ref<Collider>& collider : _collidersToIgnore) {
            if (collider) Bone::IgnoreCollision(bone, *collider, true);
        }
    }
    if (!_states.empty()) _states[_currentState].ChangeImmediately(_bones);
    SettleAnimLocalRotations();
    for (Bone& bone : _bones) {
        const Vec3 position = bone.animTransform->Position();
        const Quat rotation = bone.animTransform->Rotation();
        bone.animPosition = bone.beforeAnimationPos = bone.prevStatePos = position;
        bone.animRotation = bone.beforeAnimationRot = bone.prevStateRot = rotation;
        bone.rbLerpPos = position;
        bone.rbLerpRot = rotation;
        if (!bone.rigidbody) continue;
        // The first travel is measured from here. If it began at the origin instead, a body 10 m
        // away would seem to have crossed 10 m in one step of 0.02 s, and would be let go at 500
        // m/s.
        bone.rbPrevPos = bone.rigidbody->Position();
        bone.rbPrevRot = bone.rigidbody->Rotation();
    }
}

AnimatorUpdateMode DovrelMixer::UpdateMode() const {
    return _animator ? _animator->UpdateMode() : AnimatorUpdateMode::Normal;
}

// True when every bone that has a body is kinematic and only follows the animation, with no
// ragdoll and no blend under way. The ragdoll flag and the blend are tested on every call, because
// none of the counts behind the kept answer tells of them.
bool DovrelMixer::FollowsAnimationOnly() const {
    if (_ragdollActive ||
        (!_states.empty() && _states[_currentState].transitionTimer < _states[_currentState].transitionSmooth))
        return false;
    // Comes before the comparison, since gathering the pointers again raises _heldTakings and so
    // outdates the kept answer.
    const std::span<const HeldBone> held = Held();
    // This count and the next are not tied to one rig, so a change in another rig costs a new look
    // through the bones but cannot leave a stale answer.
    const uint32_t switches = KinematicSwitches();
    const uint32_t changes = Bone::OnlyAnimationChanges();
    if (const std::optional<FollowingOnly>& kept = _followingOnly; kept && kept->heldTakings == _heldTakings &&
                                                                   kept->kinematicSwitches == switches &&
                                                                   kept->onlyAnimationChanges == changes)
        return kept->answer;
    bool answer = true;
    for (size_t i = 0; i < _bones.size() && answer; ++i) {
        if (held[i].body && !(_bones[i].onlyAnimation && held[i].body->IsKinematic())) answer = false;
    }
    _followingOnly = FollowingOnly{_heldTakings, switches, changes, answer};
    return answer;
}

// Keeps plain pointers to the bones' objects, bodies and joints, and gathers them again when the
// hierarchy version of the object above them all has changed. The span shows _held itself, so each
// pass asks for it anew rather than storing it.
std::span<const DovrelMixer::HeldBone> DovrelMixer::Held() const {
    if (const SceneObject* root = _heldRoot.Get(); root && root->HierarchyVersion() == _heldVersion) return _held;
    // Whatever is freed or moved below an object raises its version, and the lowest object above the mixer holds on
    // to the mixer for as long as it lives.
    SceneObject* root = &Owner();
    // Climbs from the present root until the object lies below it. If no common ancestor exists
    // the root ends as null, nothing can vouch for the pointers, and every call gathers them
    // again.
    const auto cover = [&root](const SceneObject* object) {
        while (root && object && !object->IsChildOf(*root)) root = root->Parent();
    };
    ++_heldTakings;
    _held.resize(_bones.size());
    for (size_t i = 0; i < _bones.size(); ++i) {
        const Bone& bone = _bones[i];
        HeldBone& held = _held[i];
        held = {bone.animTransform.Get(), bone.physTransform.Get(), bone.rigidbody.Get(), bone.joint.Get()};
        cover(held.anim);
        cover(held.phys);
        if (held.body) cover(&held.body->Owner());
        if (held.joint) cover(&held.joint->Owner());
    }
    _heldRoot = root;
    _heldVersion = root ? root->HierarchyVersion() : 0;
    return _held;
}

// With no animator the mixer does not rest. Otherwise an update without a new pose leaves nothing
// to do, provided that no body departs from the animation.
bool DovrelMixer::Rests() const { return _animator && !_animator->PosedLastUpdate() && FollowsAnimationOnly(); }

void DovrelMixer::KeepPosingUnlessFollowingOnly() const {
    // Joints that drive bodies towards the animation need a fresh pose in every update.
    if (_animator && _animator->PoseInterval() > 1 && !FollowsAnimationOnly()) _animator->PoseNextUpdate();
}

// Runs in normal mode only, to note the animated bones before the animator writes them.
void DovrelMixer::Update() {
    if (!IsActiveOrTrue() || UpdateMode() != AnimatorUpdateMode::Normal) return;
    KeepPosingUnlessFollowingOnly();
    UpdateBones();
}

void DovrelMixer::FixedUpdate() {
    if (!IsActiveOrTrue()) return;
    if (UpdateMode() == AnimatorUpdateMode::Physics) KeepPosingUnlessFollowingOnly();
    // In both modes the joints aim at the pose of the latest finished mix: in normal mode that of
    // the last LateUpdate, in physics mode the one mixed after the previous step.
    switch (UpdateMode()) {
        case AnimatorUpdateMode::Normal: UpdateJoints(); break;
        case AnimatorUpdateMode::Physics:
            UpdateBones();
            UpdateJoints();
            break;
        case AnimatorUpdateMode::Unscaled: break;
    }
}

// Does not end when the mode changes, but asks after each step, so a switch to physics mode is
// picked up without restarting it.
Routine DovrelMixer::AfterPhysicsRoutine() {
    for (;;) {
        co_await NextFixedStep();
        if (IsEnabled() && IsActiveOrTrue() && UpdateMode() == AnimatorUpdateMode::Physics) MixAnimation();
    }
}

void DovrelMixer::LateUpdate() {
    if (!IsActiveOrTrue()) return;
    switch (UpdateMode()) {
        case AnimatorUpdateMode::Normal:
            // The mix must read the animator's pose first, because MixVisual overwrites the same
            // animated bones with the bodies' poses.
            MixAnimation();
            MixVisual();
            break;
        case AnimatorUpdateMode::Physics: MixVisual(); break;
        case AnimatorUpdateMode::Unscaled: break;
    }
}

// At this point the animated bones still hold what was last shown. MixAnimation compares against
// it to tell the bones that the animator has written from those that it left alone.
void DovrelMixer::UpdateBones() {
    const std::span<const HeldBone> held = Held();
    for (size_t i = 0; i < _bones.size(); ++i) {
        const SceneObject& anim = held[i].Anim(_bones[i]);
        _bones[i].beforeAnimationPos = anim.Position();
        _bones[i].beforeAnimationRot = anim.Rotation();
    }
}

void DovrelMixer::MixAnimation() {
    // Kept for UpdateJoints, which must know whether the kinematic bodies were given a new pose.
    _restedLastMix = Rests();
    if (_restedLastMix) return;
    _placedEveryBone = true;
    // Nothing here makes a body kinematic or dynamic, so each bone is asked once.
    _kinematicInMix.resize(_bones.size());
    const std::span<const HeldBone> held = Held();
    for (size_t i = 0; i < _bones.size(); ++i) {
        Bone& bone = _bones[i];
        const bool kinematic = held[i].IsKinematic();
        _kinematicInMix[i] = kinematic;
        const SceneObject& anim = held[i].Anim(bone);
        const Vec3 p = anim.Position();
        const Quat r = anim.Rotation();
        // A limp body plays no animation, whatever else turns its animated bones: a look-at that moved the head
        // would otherwise become the joints' new anchors and targets, and a carried body would be left behind.
        bone.withoutAnimation = _ragdollActive || (DistanceSquared(bone.beforeAnimationPos, p) < StillDistanceSquared &&
                                                   Dot(bone.beforeAnimationRot, r) > StillRotationDot);
        if (!bone.IsRoot()) {
            const Bone& parent = _bones[bone.parentID];
            // The anchor is the bone's animated place in its parent's physical frame: an unturned
            // parent at (0, 1, 0) and a bone at (0, 1.5, 0) give (0, 0.5, 0). A bone without
            // animation keeps its last anchor.
            if (_calculateJointAnchors && !bone.withoutAnimation && held[i].joint) {
                // Between two kinematic bodies a joint does nothing, so its pivot waits until one of them is not.
                const Vec3 anchor = Inverse(parent.animRotation * parent.offset) * (p - parent.animPosition);
                if (kinematic && _kinematicInMix[size_t(bone.parentID)]) {
                    bone.waitingAnchor = anchor;
                } else {
                    // An anchor left waiting from an earlier mix would otherwise be applied later,
                    // over this newer one.
                    bone.waitingAnchor.reset();
                    held[i].joint->SetConnectedAnchor(anchor);
                }
            }
            // Only marked here, because the rotation is needed only by a bone whose joint is
            // driven; AnimLocalRotation works it out on demand.
            bone.animLocalRotationDue = true;
        }
        bone.animPosition = p;
        bone.animRotation = r;
        // Any other body stays where physics or its mover has it, and a single such bone means
        // that the shown pose must be read from the bodies.
        if (bone.onlyAnimation && kinematic && !_ragdollActive) {
            SetBonesTransformDirectly(bone, held[i].Phys(bone), p, r);
        } else {
            _placedEveryBone = false;
        }
    }
    if (!_placedEveryBone) return;
    // A pass of its own, after the last placing, so that no write of this mix can outdate a
    // version already noted.
    for (size_t i = 0; i < _bones.size(); ++i) {
        _bones[i].placedAnimVersion = held[i].Anim(_bones[i]).PoseVersion();
        _bones[i].placedPhysVersion = held[i].Phys(_bones[i]).PoseVersion();
    }
}

void DovrelMixer::UpdateJoints() {
    const float dt = Time::FixedStep;
    // Kinematic bones that waited for their pose have not moved since they were last measured: they keep the speed
    // that they had, and the next measure spans all the steps in between.
    const bool measuresKinematic = !_restedLastMix;
    // After two rested steps of 0.02 s the third finds the count at 3, so its travel spans 0.06 s;
    // then the count starts again.
    const float kinematicDt = dt * static_cast<float>(++_stepsSinceTracked);
    if (measuresKinematic) _stepsSinceTracked = 0;
    const std::span<const HeldBone> held = Held();
    for (size_t i = 0; i < _bones.size(); ++i) {
        Bone& bone = _bones[i];
        if (!held[i].body) continue;
        RigidBody& body = *held[i].body;
        ConfigurableJoint* const joint = held[i].joint;
        // Also covers a parent that was let go while this bone stayed kinematic. The wait is
        // tested first, and only bones with a parent ever get one, so the root's -1 is not used as
        // an index.
        if (bone.waitingAnchor && !(body.IsKinematic() && held[size_t(bone.parentID)].IsKinematic()))
            (joint ? *joint : *bone.joint).SetConnectedAnchor(*std::exchange(bone.waitingAnchor, std::nullopt));
        if (body.IsKinematic()) {
            if (!measuresKinematic) continue;
            // Taken before rbPrevPos and rbPrevRot are overwritten below, as they are still the
            // start of the travel; afterwards they are its end.
            bone.unmeasuredTravel = Bone::KinematicTravel{bone.rbPrevPos, bone.rbPrevRot, kinematicDt};
        } else {
            if (!bone.IsRoot() && joint) {
                // The identity stands for the start rotation, so a bone without animation is drawn
                // towards its rest pose, not its last animated one.
                joint->SetTargetRotation(bone.withoutAnimation
                                             ? IdentityRotation
                                             : CalculateRotation(joint->GetAxis(), joint->SecondaryAxis(),
                                                                 AnimLocalRotation(bone), bone.startLocalRotation));
            }
            if (bone.positionAccuracy > 0 && !bone.withoutAnimation) {
                const Vec3 gap = bone.animPosition - body.Position();
                // With spring 1000, accuracy 0.3 and multiplier 1 the pull is 300, so a gap of 0.1
                // m asks for 30 m/s²; moving towards it at 0.5 m/s with damper 10 takes off 5. As
                // an acceleration it does not depend on the mass. Accuracy 0 switches off the
                // damping too.
                const float pull = bone.positionDriveSpring * bone.positionAccuracy * bone.positionAccuracyMultiplier;
                body.AddForce(gap * pull - body.Velocity() * bone.positionDriveDamper, ForceMode::Acceleration);
            }
            // A travel left from the kinematic time would later be measured over the speeds
            // recorded here.
            bone.unmeasuredTravel.reset();
            bone.kinVelocity = body.Velocity();
            bone.kinAngularVelocity = body.AngularVelocity();
        }
        bone.rbPrevPos = body.Position();
        bone.rbPrevRot = body.Rotation();
    }
}

// Whether the bodies still stand exactly where the last mix put them, on the animated pose. A
// blend rules it out, since the shown pose may then lie between two states.
bool DovrelMixer::ShowsPlacedBodies() const {
    const bool blending =
        !_states.empty() && _states[_currentState].transitionTimer < _states[_currentState].transitionSmooth;
    if (!_placedEveryBone || blending) return false;
    const std::span<const HeldBone> held = Held();
    for (size_t i = 0; i < _bones.size(); ++i) {
        const Bone& bone = _bones[i];
        if (held[i].Anim(bone).PoseVersion() != bone.placedAnimVersion ||
            held[i].Phys(bone).PoseVersion() != bone.placedPhysVersion) {
            return false;
        }
    }
    return true;
}

void DovrelMixer::MixVisual() {
    if (Rests()) return;
    if (ShowsPlacedBodies()) {
        // Writing the bodies' poses back would only round the animated ones.
        for (Bone& bone : _bones) {
            bone.rbLerpPos = bone.animPosition;
            bone.rbLerpRot = bone.animRotation;
        }
        return;
    }
    const std::span<const HeldBone> held = Held();
    // Every body is sampled before anything is written, so the transition has the whole pose to
    // blend from. Removing the offset turns the physical frame into the animated one: a body at a
    // yaw of 110 with an offset of 90 gives 20.
    for (size_t i = 0; i < _bones.size(); ++i) {
        Bone& bone = _bones[i];
        const Pose pose = held[i].Phys(bone).WorldPose();
        bone.rbLerpPos = pose.position;
        bone.rbLerpRot = pose.rotation * Inverse(bone.offset);
    }
    // When the transition answers true, the plain poses are not written over the bones in this
    // frame.
    if (!_states.empty() && _states[_currentState].UpdateTransition(_bones, Time::DeltaTime())) return;
    // Goes from parents to children: writing a parent later would carry along a child that was
    // already in place.
    for (size_t i = 0; i < _bones.size(); ++i)
        held[i].Anim(_bones[i]).SetWorldPose({_bones[i].rbLerpPos, _bones[i].rbLerpRot});
}

void DovrelMixer::SetBonesTransformDirectly(Bone& bone, SceneObject& body, Vec3 position, Quat rotation) const {
    const SceneObject* parent = body.Parent();
    // Every body of the rig is put in place each step under the same container, so its world frame is worked out once
    // while the container stays where it is, rather than walked up from every body to the scene's root.
    if (parent && (_containerFrame.id != parent->InstanceId() || _containerFrame.version != parent->PoseVersion())) {
        const Vec3 scale = parent->WorldScale();
        _containerFrame = {.id = parent->InstanceId(),
                           .version = parent->PoseVersion(),
                           .fromContainer = Inverse(parent->Rotation()),
                           .origin = parent->Position(),
                           .scale = scale.x,
                           .uniform = scale.x == scale.y && scale.y == scale.z && scale.x != 0};
    }
    // The short way divides by a single scale, so an uneven or zero one takes the general way.
    if (!parent || !_containerFrame.uniform) {
        body.SetWorldPose({position, rotation * bone.offset});
        return;
    }
    // In an unturned container at (2, 0, 0) with scale 2, the world place (4, 0, 0) becomes the
    // local (1, 0, 0).
    const ContainerFrame& frame = _containerFrame;
    body.SetLocalPose({frame.fromContainer * (position - frame.origin) / frame.scale,
                       frame.fromContainer * (rotation * bone.offset)});
}

// Worked out at most once for each mix, from the animated rotations kept for the bone and its
// parent. It must not be called for the root, whose parent index is -1.
const Quat& DovrelMixer::AnimLocalRotation(Bone& bone) const {
    if (std::exchange(bone.animLocalRotationDue, false)) {
        const Bone& parent = _bones[bone.parentID];
        bone.animLocalRotation = Inverse(parent.animRotation * parent.offset) * (bone.animRotation * bone.offset);
    }
    return bone.animLocalRotation;
}

void DovrelMixer::SettleAnimLocalRotations() {
    for (Bone& bone : _bones) {
        if (!bone.IsRoot()) AnimLocalRotation(bone);
    }
}

void DovrelMixer::PlaceOnAnimatedPose(Bone& bone) const {
    SetBonesTransformDirectly(bone, *bone.physTransform, bone.animTransform->Position(),
                              bone.animTransform->Rotation());
}

// Takes the first state of that name. An unknown name is logged and gives -1, which callers must
// check before using it as an index.
int DovrelMixer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == stateName) return static_cast<int>(i);
    }
    Log::Error("There is no state with name '{}'", stateName);
    return -1;
}

// Asking for the state already current does nothing, so a blend under way is not started again.
void DovrelMixer::BeginStateTransition(std::string_view stateName) {
    const int found = FindState(stateName);
    if (found < 0 || found == _currentState) return;
    _currentState = found;
    _states[found].BeginTransition(_bones);
}

// Unlike a wrong name, a wrong index throws. With checkIfSameState false the current state's
// transition is begun anew.
void DovrelMixer::BeginStateTransition(int stateID, bool checkIfSameState) {
    if (stateID < 0 || stateID >= static_cast<int>(_states.size()))
        throw std::out_of_range(fmt::format("[DovrelMixer] No state {}", stateID));
    if (checkIfSameState && stateID == _currentState) return;
    _currentState = stateID;
    _states[stateID].BeginTransition(_bones);
}

// Applies the state even if it is the current one, which puts back settings changed since.
void DovrelMixer::ChangeStateImmediately(std::string_view stateName) {
    const int found = FindState(stateName);
    if (found < 0) return;
    _currentState = found;
    _states[found].ChangeImmediately(_bones);
}

void DovrelMixer::ChangeStateImmediately() {
    if (!_states.empty()) _states[_currentState].ChangeImmediately(_bones);
}

// An unknown name is false, but is also logged as an error by FindState.
bool DovrelMixer::IsState(std::string_view stateName) const {
    const int found = FindState(stateName);
    return found >= 0 && found == _currentState;
}

void DovrelMixer::SetCollisionsActivity(bool isActive) {
    _collisionsActive = isActive;
    for (const Bone& bone : _bones) {
        if (bone.rigidbody) bone.rigidbody->SetDetectCollisions(isActive);
    }
}

void DovrelMixer::SetPositionAccuracy(float value) {
    // The new value counts from the next UpdateJoints, which reads it directly; nothing has to be
    // passed on to the joints.
    for (Bone& bone : _bones) bone.positionAccuracy = value;
}

void DovrelMixer::MovePhysicsToAnimationBody() {
    // The local rotations still due depend on the mixed rotations that the loop overwrites, so
    // they are worked out first.
    SettleAnimLocalRotations();
    for (Bone& bone : _bones) {
        PlaceOnAnimatedPose(bone);
        const Pose pose = bone.physTransform->WorldPose();
        // Must come before rbPrevPos changes, because the pending travel ends there; otherwise the
        // jump onto the animated pose would count as speed.
        bone.MeasureKinematicSpeed();
        bone.rbPrevPos = pose.position;
        bone.rbPrevRot = pose.rotation;
        bone.animPosition = bone.beforeAnimationPos = bone.animTransform->Position();
        bone.animRotation = bone.beforeAnimationRot = bone.animTransform->Rotation();
        bone.rbLerpPos = pose.position;
        bone.rbLerpRot = pose.rotation * Inverse(bone.offset);
        bone.prevStatePos = bone.animPosition;
        bone.prevStateRot = bone.animRotation;
        // A dynamic body would otherwise carry its old velocity away from its new place.
        if (bone.rigidbody && !bone.rigidbody->IsKinematic()) bone.rigidbody->Stop();
    }
}

void DovrelMixer::ResetBones(SceneObject& root, RigidBody& rootRigidbody, Vec3 rootPosition, Quat rootRotation,
                             const std::function<void()>& onReady) {
    PreResetBones(root, rootRigidbody, rootPosition, rootRotation);
    // Called while the rig stands in its initial pose at the new place, before the earlier local
    // poses return. An empty function is skipped.
    if (onReady) onReady();
    PostResetBones();
}

void DovrelMixer::PreResetBones(SceneObject& root, RigidBody& rootRigidbody, Vec3 rootPosition, Quat rootRotation) {
    for (Bone& bone : _bones) {
        // Local poses can be saved in the same loop that moves the bones, since moving a parent
        // leaves its child's local pose unchanged; a world pose saved here would already be
        // shifted.
        bone.animLocalPositionPreReset = bone.animTransform->LocalPosition();
        bone.animLocalRotationPreReset = bone.animTransform->LocalRotation();
        bone.animTransform->SetWorldPose({bone.initAnimPosition, bone.initAnimRotation});
    }
    _bones[0].animTransform->SetLocalPose({_initRootLocalPosition, _initRootLocalRotation});
    // The body and its object get the same pose, and only then are the bones' bodies placed, as
    // the animated bones may move with the root.
    rootRigidbody.Teleport({rootPosition, rootRotation});
    root.SetWorldPose({rootPosition, rootRotation});
    for (Bone& bone : _bones) PlaceOnAnimatedPose(bone);
}

// Each bone returns to its local pose after its parent has, so the world pose on which its body is
// put is already final.
void DovrelMixer::PostResetBones() {
    for (Bone& bone : _bones) {
        bone.animTransform->SetLocalPose({bone.animLocalPositionPreReset, bone.animLocalRotationPreReset});
        PlaceOnAnimatedPose(bone);
    }
}

void DovrelMixer::UpdateTransformByRootBone(RigidBody& rootRigidbody) {
    if (!_animator || _bones.empty()) return;
    const SceneObject& rootBone = *_bones[0].physTransform;
    // With the root bone's forward pointing up, the heading is the reverse of its up axis;
    // pointing down, it is the up axis itself. Lying with that axis along +Z and forward up, the
    // rig is made to face -Z. Only the turn about the vertical is kept, so it stands upright.
    const float sign = rootBone.Forward().y >= 0 ? 1.0f : -1.0f;
    const Quat facing = LookRotation(sign * -rootBone.Up(), Vector::Up);
    SceneObject& animated = _animator->Owner();
    animated.SetWorldPose({rootBone.Position(), Euler(0, ToEuler(facing).y, 0)});
    rootRigidbody.Teleport(animated.WorldPose());
}

void DovrelMixer::Teleport(Vec3 position) {
    // Taken before the owner moves. From (1, 0, 0) to (4, 0, 0) the shift is (3, 0, 0), and a
    // separate container gets the same shift, which keeps its distance from the owner.
    const Vec3 delta = position - Owner().Position();
    Owner().SetPosition(Owner().Position() + delta);
    if (SceneObject* container = _bones[0].physTransform->Parent(); container && container != &Owner())
        container->SetPosition(container->Position() + delta);
}

// Puts the bodies on the pose last mixed, not on what the animated bones show now, and stops the
// dynamic ones. OnResetRagdoll is called last, once every body is in place.
void DovrelMixer::ResetRagdoll() {
    for (Bone& bone : _bones) {
        // Normalised returns the identity for a rotation that was never stored.
        bone.physTransform->SetWorldPose({bone.animPosition, Normalized(bone.animRotation) * bone.offset});
        if (bone.rigidbody && !bone.rigidbody->IsKinematic()) bone.rigidbody->Stop();
    }
    OnResetRagdoll();
}

}  // namespace fernwick::RagdollVantorMixer
