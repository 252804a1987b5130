/*
 * Finds the colliders inside a box, traces each to the pickup on its rigid body, and respawns or
 * deactivates that pickup. Pieces the caller claims and pickups that belong to an actor are left
 * in place.
 */
#include "game/minigames/events/PlayAreaJunk.h"

#include <array>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/framework/Actor.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

namespace {
// Enough for a table or a lane strewn with a night's litter; what lies beyond it waits for the next game.
constexpr int JunkBufferSize = 128;
}  // namespace

void ClearPlayAreaOfJunk(const BoxCollider& area, const std::function<bool(const SceneObject&)>& isOwn) {
    const SceneObject& box = area.Owner();
    const Vec3 scale = box.WorldScale();
    const Vec3 size = area.Size();
    // Half of the local size, scaled to the world: a size of 2 at scale 3 gives 3.
    const Vec3 halfExtents(size.x * 0.5f * scale.x, size.y * 0.5f * scale.y, size.z * 0.5f * scale.z);
    std::array<Ref<Collider>, JunkBufferSize> found;
    // Only the first count entries are filled, and the buffer caps them at 128.
    const int count = Physics::OverlapBox({box.TransformPoint(area.Center()), box.Rotation()}, halfExtents, found);
    std::vector<Ref<Pickup>> handled;
    for (int i = 0; i < count; ++i) {
        const Ref<RigidBody> body = found[i] ? found[i]->AttachedRigidBody() : nullptr;
        if (!body) continue;
        const Ref<Pickup> pickup = body->Owner().GetComponent<Pickup>();
        if (!pickup || isOwn(pickup->Owner())) continue;
        // One body can carry several colliders, so the same pickup may turn up more than once; it
        // is handled the first time only.
        if (std::ranges::find(handled, pickup) != handled.end()) continue;
        handled.push_back(pickup);
        if (pickup->Owner().GetComponentInParent<Actor>()) continue;
        if (pickup->SpawnPoint())
            pickup->Respawn();
        else
            pickup->Owner().SetActive(false);
    }
}

}  // namespace fernwick
