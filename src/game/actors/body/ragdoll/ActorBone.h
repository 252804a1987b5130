#pragma once

#include "game/core/Game.h"

namespace engine {
class Collider;
class ConfigurableJoint;
class RigidBody;
}  // namespace engine

namespace fernwick {

class Actor;
class ImposterModule;
class Pickup;

/// A physical bone of a guest: its body, colliders, joint and the pickup by which the player takes the guest. Its
/// colliders are live while the guest lies limp, or always for a bone that keeps them while the guest stands.
class ActorBone final : public Component {
public:
    static void Describe(Schema<ActorBone>& schema);

    void RefreshColliderState();
    void SetRagdollActive(bool isActive);
    bool IsRagdollActive() const { return _ragdollActive; }
    /// Going dynamic, it starts at rest and asleep, with the few solver iterations of a limb.
    void ToggleKinematic(bool isKinematic);
    void UpdateReferences();

    Ref<engine::RigidBody> RigidBody() const { return _rb; }
    Ref<ConfigurableJoint> Joint() const { return _configurableJoint; }
    Ref<fernwick::Pickup> Pickup() const { return _pickup; }
    Ref<fernwick::Actor> Actor() const { return _actor; }
    std::span<const Ref<Collider>> Colliders() const { return _colliders; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnDestroy() override;
    bool IsImposter() const;

    bool _root = false;                       ///< Marks the root bone for whoever reads the rig.
    bool _keepColliderWhileStanding = false;  ///< Its colliders stay live while the guest is animated.
    /// Kept while the guest stands, its colliders are found by shots, aim and other queries but touch nothing, so
    /// that a guest who walks or sits pushes no chair or stool with them; lying limp, they meet all as any bone does.
    bool _queryOnlyWhileStanding = false;
    Ref<ConfigurableJoint> _configurableJoint;
    Ref<engine::RigidBody> _rb;
    std::vector<Ref<Collider>> _colliders;
    Ref<fernwick::Pickup> _pickup;

    Ref<fernwick::Actor> _actor;
    Ref<ImposterModule> _imposterModule;
    bool _ragdollActive = false;
};

}  // namespace fernwick
