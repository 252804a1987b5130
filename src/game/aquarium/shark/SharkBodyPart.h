#pragma once

#include "engine/physics/Collision.h"
#include "game/core/Game.h"
#include "game/grab/pickups/IGravityPistolAffectable.h"
#include "game/player/damage/IGunAffectable.h"

namespace fernwick {

class Shark;

/// One of the shark's loose parts (jaw, body, hips, tail). The gravity pistol tells only the part it lifts, and a shot
/// only what it hits; this passes both on, so that the shark knows it is held or shot whichever part it is. It also
/// tells the shark when the part is pressed into a wall or the floor.
class SharkBodyPart final : public Component,
                            public IGravityPistolAffectable,
                            public IGunAffectable,
                            public ICollisionListener {
public:
    static void Describe(Schema<SharkBodyPart>& schema);

    void GravityPistolAffect(Pickup& pickup) override;
    void GravityPistolAffectStop(Pickup& pickup) override;
    void GunAffect(IGun& gun, const RaycastHit& hit, float force, Vec3 direction) override;
    void OnCollisionEnter(const Collision& hit) override { OnCollisionStay(hit); }
    void OnCollisionStay(const Collision& hit) override;

private:
    Ref<Shark> _shark;
};

}  // namespace fernwick
