#pragma once

#include "game/actors/culling/IImposterRagdoll.h"
#include "game/actors/framework/ActorModule.h"
#include "game/core/update/UpdateHandle.h"

namespace engine {
class RigidBody;
}  // namespace engine

namespace fernwick {

namespace RagdollVantorMixer {
class DovrelMixer;
}  // namespace RagdollVantorMixer

class Actor;
class ActorBone;
class AnimatorModule;
class BodyReferencesModule;
class ImposterModule;
class PersistentUpdateService;
class RagdollBonesAccuracy;

/// Switches a guest's whole body between animated (animator on, every bone kinematic) and limp (animator off, every
/// bone dynamic, the guest's moving body following the bones wherever they lie), and pushes all bones at once.
class RagdollModule final : public ActorModule, public IImposterRagdoll {
public:
    static void Describe(Schema<RagdollModule>& schema);

    /// At the end of every activation.
    Event<> OnRagdollActivated;

    void InitializeModule() override;
    void ActivateRagdoll();
    void DeactivateRagdoll();

    /// An explosion of each bone's body, as an impulse.
    void ApplyBodyImpulse(float impulse, Vec3 position, float radius, float upwardsModifier);
    /// The same impulse at one point on every bone's body.
    void ApplyDirectionalForce(Vec3 force, Vec3 point);

    /// Puts the bones in their first pose, keeping the present one to come back to.
    void SaveAndResetBones() override;
    void RestoreSavedBones() override;
    void TakeShownPose() override;
    void GetBones(const SceneObject& parent);

    bool IsRagdoll() const override { return _isRagdoll; }
    std::span<const Ref<ActorBone>> Bones() const { return _bones; }
    Ref<engine::RigidBody> RootBone() const;
    Ref<RagdollVantorMixer::DovrelMixer> DovrelMixer() const { return _dovrelMixer; }
    Ref<fernwick::RagdollBonesAccuracy> RagdollBonesAccuracy() const { return _ragdollBonesAccuracy; }

private:
    void Inject(Container& services) override;
    void SyncActorToRagdoll(float delta);
    void SetAnimatorEnabled(bool enabled);

    std::vector<Ref<ActorBone>> _bones;  ///< The root first.
    Ref<RagdollVantorMixer::DovrelMixer> _dovrelMixer;
    Ref<fernwick::RagdollBonesAccuracy> _ragdollBonesAccuracy;

    Ref<AnimatorModule> _animator;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<ImposterModule> _imposterModule;
    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};

    bool _isRagdoll = false;
    std::vector<Ref<SceneObject>> _boneParents;
    std::vector<Pose> _beginPoses;  ///< Local, of each bone's object.
    std::vector<Pose> _savedPoses;
};

}  // namespace fernwick
