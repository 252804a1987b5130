#include "game/actors/body/carry/CarriedRagdollStiffener.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/body/carry/MobileActorCarryConfig.h"
#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"

namespace fernwick {

void CarriedRagdollStiffener::Apply(const RagdollModule* ragdoll, const ActorBone* anchor,
                                    const MobileActorCarryConfig* config) {
    if (_applied || !ragdoll || !config) return;
    const Ref<RagdollVantorMixer::DovrelMixer> mixer = ragdoll->DovrelMixer();
    if (!mixer) return;
    _snapshots.clear();
    for (const Ref<ActorBone>& bone : ragdoll->Bones()) {
        if (!bone || bone.Get() == anchor || !bone->RigidBody()) continue;
        RigidBody& body = *bone->RigidBody();
        const RagdollVantorMixer::Bone* entry = mixer->FindBone(body);
        if (!entry || !entry->joint) continue;
        ConfigurableJoint& joint = *entry->joint;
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
