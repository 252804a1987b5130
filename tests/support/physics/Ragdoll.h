/*
 * Builds a figure of capsules, each limb a scene object below its parent's and jointed to the
 * parent's body. Add appends to `limbs` and returns the new index, so a parent must be added
 * before its children, and the order of calls in the constructor fixes the indices that the
 * constants name. Drive, Stretch and TopSpeed then work on that list.
 */
#pragma once

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"

namespace engine::test {

/// Thirteen bodies and 70 kg in a T pose, with feet on `position`. For tests and benchmarks.
class Ragdoll {
public:
    struct Limb {
        Ref<RigidBody> body;
        Ref<ConfigurableJoint> joint;  ///< None for the hips.
    };
    static constexpr int Hips = 0;
    // The trunk takes 0 to 2, then the side at positive X comes first: upper arm 3, forearm 4,
    // hand 5. Reordering the calls to Add shifts this.
    static constexpr int RightHand = 5;
    static constexpr float TwistLimit = 30;
    static constexpr float SwingLimit = 60;

    explicit Ragdoll(Vec3 position) {
        // Both ends of a limb are given relative to `position`. The trunk weighs 14 + 19 + 5 = 38
        // kg and each side 2 + 1.5 + 0.5 + 8 + 4 = 16 kg, 70 in all.
        Add(-1, position, {0, 0.9f, 0}, {0, 1.15f, 0}, 0.12f, 14);
        Add(Hips, position, {0, 1.15f, 0}, {0, 1.5f, 0}, 0.13f, 19);
        Add(1, position, {0, 1.5f, 0}, {0, 1.75f, 0}, 0.11f, 5);
        for (const float side : {1.0f, -1.0f}) {
            const int upperArm = Add(1, position, {side * 0.18f, 1.42f, 0}, {side * 0.46f, 1.42f, 0}, 0.05f, 2);
            const int forearm =
                Add(upperArm, position, {side * 0.46f, 1.42f, 0}, {side * 0.72f, 1.42f, 0}, 0.04f, 1.5f);
            Add(forearm, position, {side * 0.72f, 1.42f, 0}, {side * 0.86f, 1.42f, 0}, 0.04f, 0.5f);
            const int thigh = Add(Hips, position, {side * 0.1f, 0.9f, 0}, {side * 0.1f, 0.48f, 0}, 0.08f, 8);
            Add(thigh, position, {side * 0.1f, 0.48f, 0}, {side * 0.1f, 0, 0}, 0.06f, 4);
        }
    }

    /// Gains are per kilogram of each limb.
    void Drive(float spring, float damper) const {
        for (const auto& [body, joint] : Joints()) joint->SetSlerpDrive({spring * body->Mass(), damper * body->Mass()});
    }

    // Skips the hips, the one limb with a null joint, so callers use `joint` unchecked. This
    // relies on the hips staying first in `limbs`.
    std::span<const Limb> Joints() const { return std::span(limbs).subspan(1); }

    /// Metres by which the worst joint has come apart.
    float Stretch() const {
        float worst = 0;
        for (const auto& [body, joint] : Joints()) {
            // A limb's object is placed at its `from` end, where it meets the parent, so that
            // point is compared with the connected anchor carried into the world by the parent's
            // pose.
            worst = Max(worst, Distance(body->Position(),
                                        joint->ConnectedBody()->GetPose().TransformPoint(joint->ConnectedAnchor())));
        }
        return worst;
    }

    float TopSpeed() const {
        float top = 0;
        // Spin is added at a tenth, so a limb turning on the spot counts as moving too: speeds of
        // 2 and 5 give 2.5.
        for (const Limb& limb : limbs)
            top = Max(top, Length(limb.body->Velocity()) + 0.1f * Length(limb.body->AngularVelocity()));
        return top;
    }

    std::vector<Limb> limbs;

private:
    int Add(int parent, Vec3 origin, Vec3 from, Vec3 to, float radius, float mass) {
        SceneObject& object = SceneObject::Create("Limb", parent < 0 ? nullptr : &limbs[parent].body->Owner());
        // Turns local Up along the limb; the capsule's centre and the joint's axis below depend on
        // it.
        object.SetWorldPose({origin + from, FromToRotation(Vector::Up, to - from)});
        Limb limb{object.AddComponent<RigidBody>()};
        limb.body->SetMass(mass);

        CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetRadius(radius);
        capsule.SetHeight(Distance(from, to));
        // The object's origin is at one end, so the capsule moves up by half its length: 0.21 for
        // a thigh of 0.42.
        capsule.SetCenter(Vector::Up * Distance(from, to) / 2.0f);

        if (parent >= 0) {
            limb.joint = object.AddComponent<ConfigurableJoint>();
            limb.joint->Connect(limbs[parent].body);
            // With this axis along the limb, twist is the roll about its length and the two swings
            // bend it sideways.
            limb.joint->SetAxis(Vector::Up);
            limb.joint->SetSecondaryAxis(Vector::Forward);
            limb.joint->SetMotion(JointMotion::Locked);
            limb.joint->SetAngularMotion(JointMotion::Limited);
            limb.joint->SetAngularLimits(
                {{-TwistLimit, TwistLimit}, {-SwingLimit, SwingLimit}, {-SwingLimit, SwingLimit}});
        }
        limbs.push_back(limb);
        return static_cast<int>(limbs.size()) - 1;
    }
};

}  // namespace engine::test
