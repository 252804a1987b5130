/*
 * Walks a mixer's bones, passes over those without a body, and gives each of the others a force
 * scaled by its own squared distance from a point.
 */
#include "game/actors/body/mixer/DovrelMixerExtension.h"

#include "engine/physics/RigidBody.h"
#include "game/actors/body/mixer/DovrelMixer.h"

namespace fernwick::RagdollVantorMixer {

void DovrelMixerExtension::AddForce(DovrelMixer& mixer, Vec3 force, Vec3 point, ForceMode forceMode) {
    for (const Bone& bone : mixer.Bones()) {
        if (!bone.rigidbody) continue;
        const float squared = DistanceSquared(point, bone.rigidbody->Position());
        bone.rigidbody->AddForce(force * (1 - Min(squared, 1.0f)), forceMode);
    }
}

void DovrelMixerExtension::Explosion(DovrelMixer& mixer, Vec3 point, float radius, float force, ForceMode forceMode) {
    for (const Bone& bone : mixer.Bones()) {
        if (!bone.rigidbody) continue;
        const Vec3 towards = point - bone.rigidbody->Position();
        const float share = LengthSquared(towards) / radius;
        // At radius 4 a bone 1 m away gets 0.75 of the force and one 2 m away gets none. A
        // negative radius makes the share negative, which means full force at a distance.
        const float falloff = share < 0 ? 1 : 1 - Min(share, 1.0f);
        bone.rigidbody->AddForce(Normalized(towards) * force * falloff, forceMode);
    }
}

}  // namespace fernwick::RagdollVantorMixer
