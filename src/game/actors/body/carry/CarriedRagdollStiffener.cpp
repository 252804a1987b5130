#include "game/actors/body/carry/CarriedRagdollStiffener.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/body/carry/MobileActorCarryConfig.h"
#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"

namespace fernwick {
namespace {

constexpr float MinimumMass = 0.01f;  ///< Kilograms, below which a bone is taken to weigh this.

}  // namespace

void CarriedRagdollStiffener::Apply(const RagdollModule* ragdoll, const ActorBone* anchor,
                                    const MobileActorCarryConfig* config) {
    if (_applied || !ragdoll || !config) return;
    const Ref<RagdollVantorMixer::DovrelMixer> mixer = ragdoll->DovrelMixer();
    if (!mixer) return;
    _snapshots.clear();
    float bodyMass = 0;
    for (const Ref<ActorBone>& bone : ragdoll->Bones()) {
        if (bone && bone->RigidBody()) bodyMass += bone->RigidBody()->Mass();
    }
    for (const Ref<ActorBone>& bone : ragdoll->Bones()) {
        if (!bone || !bone->RigidBody()) continue;
        RigidBody& body = *bone->RigidBody();
        const auto entry = mixer->BonesDictionary().find(&body);
        if (entry == mixer->BonesDictionary().end() || !entry->second->joint) continue;
        ConfigurableJoint& joint = *entry->second->joint;
        if (bone.Get() == anchor) {
            // The held bone stays put, and the whole body swings on its joint. A limp joint is damped for the limb it
            // turns, and a hand's, damped for half a kilogram, let a body hung from a hand held still swing to and
            // fro for good; it is damped for the weight that hangs from it instead, as a limb's joint for the limb.
            _snapshots.push_back({nullptr, joint, joint.SlerpDrive()});
            JointDrive bearing = joint.SlerpDrive();
            bearing.damper *= Max(bodyMass - body.Mass(), 0.0f) / Max(body.Mass(), MinimumMass);
            joint.SetSlerpDrive(bearing);
            continue;
        }
        _snapshots.push_back(
            {body, joint, joint.SlerpDrive(), body.UsesGravity(), body.MaxAngularSpeed(), body.SleepThreshold()});
        JointDrive calmer = joint.SlerpDrive();
        calmer.damper *= config->DamperMultiplier;
        joint.SetSlerpDrive(calmer);
        body.SetUseGravity(!config->DisableGravityWhileCarried);
        body.SetMaxAngularSpeed(config->MaxAngularVelocity);
        body.SetSleepThreshold(config->SleepThreshold);
    }
    _applied = true;
}

void CarriedRagdollStiffener::Restore() {
    if (!_applied) return;
    _applied = false;
    for (const BoneSnapshot& snapshot : _snapshots) {
        if (snapshot.joint) snapshot.joint->SetSlerpDrive(snapshot.PreviousSlerpDrive);
        if (!snapshot.body) continue;
        snapshot.body->SetUseGravity(snapshot.PreviousUseGravity);
        snapshot.body->SetMaxAngularSpeed(snapshot.PreviousMaxAngularVelocity);
        snapshot.body->SetSleepThreshold(snapshot.PreviousSleepThreshold);
    }
    _snapshots.clear();
}

}  // namespace fernwick
