#pragma once

#include "engine/physics/JointDrive.h"
#include "game/core/Game.h"

namespace engine {
class ConfigurableJoint;
class RigidBody;
}  // namespace engine

namespace fernwick {

class ActorBone;
class RagdollModule;
struct MobileActorCarryConfig;

/// Calms a carried body's limbs, and gives them back their own settings afterwards.
class CarriedRagdollStiffener {
public:
    /// Every jointed bone but the anchor swings heavily damped, slower and without weight, and the anchor's own joint,
    /// which the rest of the body swings on, is damped for the weight of that body.
    void Apply(const RagdollModule* ragdoll, const ActorBone* anchor, const MobileActorCarryConfig* config);
    void Restore();

private:
    struct BoneSnapshot {
        Ref<RigidBody> body;
        Ref<ConfigurableJoint> joint;
        JointDrive PreviousSlerpDrive;
        bool PreviousUseGravity = true;
        float PreviousMaxAngularVelocity = 0;
        float PreviousSleepThreshold = 0;
    };

    std::vector<BoneSnapshot> _snapshots;
    bool _applied = false;
};

}  // namespace fernwick
