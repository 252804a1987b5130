/*
 * Keeps a table of requested values for each hand, one per influencer, and on each tick moves the
 * hand's bones part of the way to the lowest of them. SetValue only records; the mixer's bones
 * change in Tick, which is registered while the component is enabled. A request stands until the
 * same influencer replaces it, so letting go means setting a higher value.
 */
#include "game/actors/body/ragdoll/RagdollBonesAccuracy.h"

#include "engine/physics/RigidBody.h"
#include "game/actors/body/mixer/DovrelMixer.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/culling/ActorCullingModule.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

void BodyPart::Describe(Schema<BodyPart>& schema) { schema.Field("bones", &BodyPart::Bones); }

void RagdollBonesAccuracy::Describe(Schema<RagdollBonesAccuracy>& schema) {
    schema.Field("changeSpeed", &RagdollBonesAccuracy::_changeSpeed)
        .Field("handLeft", &RagdollBonesAccuracy::_handLeft)
        .Field("handRight", &RagdollBonesAccuracy::_handRight);
}

void RagdollBonesAccuracy::Inject(Container& services) {
    services.Fill(_persistentUpdateService);
    _ragdollModule = services.TryResolve<RagdollModule>();
    // Ticks only while the guest is worth animating.
    _handle.AddHandleActivity(services.TryResolve<ActorCullingModule>());
}

void RagdollBonesAccuracy::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &RagdollBonesAccuracy::Tick},
                                             _handle, false);
}

void RagdollBonesAccuracy::OnDisable() {
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _handle);
}

void RagdollBonesAccuracy::SetValue(const BodyPart& bodyPart, float value, int influencer) {
    // Parts are told apart by address, so callers must pass the very objects that HandLeft and
    // HandRight return; a copy is ignored.
    if (&bodyPart != &_handLeft && &bodyPart != &_handRight) return;
    _bodyParts[&bodyPart][influencer] = value;
}

void RagdollBonesAccuracy::Tick(float delta) {
    // At a speed of 1, a tick of 0.02 seconds closes 2% of the gap. The clamp keeps a very long
    // frame from overshooting the target.
    const float fraction = Clamp01(_changeSpeed * delta);
    for (const auto& [part, influencers] : _bodyParts) {
        if (influencers.empty()) continue;
        float lowest = influencers.begin()->second;
        for (const auto& [id, value] : influencers) lowest = Min(lowest, value);
        Ease(*part, lowest, fraction);
    }
}

void RagdollBonesAccuracy::Ease(const BodyPart& part, float target, float fraction) const {
    const auto& mixer = *_ragdollModule->DovrelMixer();
    for (const Ref<RigidBody>& body : part.Bones) {
        const auto found = mixer.BonesDictionary().find(body.Get());
        // A body listed for a hand must be known to the mixer.
        if (found == mixer.BonesDictionary().end())
            throw std::invalid_argument(fmt::format("[RagdollBonesAccuracy] {} is no bone", body->Owner().Name()));
        RagdollVantorMixer::Bone* bone = found->second;
        // Both multipliers get the value eased from the position one. From 1 towards 0.2 with a
        // fraction of 0.5, the first tick gives 0.6 and the next 0.4.
        const float eased = bone->positionAccuracyMultiplier + (target - bone->positionAccuracyMultiplier) * fraction;
        bone->SetAccuracyMultiplier(eased, eased);
    }
}

}  // namespace fernwick
