#pragma once

#include "game/core/Game.h"
#include "game/grab/pickups/IGravityPistolAffectable.h"

namespace fernwick {

class Shark;

/// One of the shark's loose parts (jaw, body, hips, tail). The gravity pistol tells only the part it lifts; this
/// passes that on, so that the shark knows it is held whichever part hangs from the pistol.
class SharkBodyPart final : public Component, public IGravityPistolAffectable {
public:
    static void Describe(Schema<SharkBodyPart>& schema);

    Ref<Shark> GetShark() const { return _shark; }

    void GravityPistolAffect(Pickup& pickup) override;
    void GravityPistolAffectStop(Pickup& pickup) override;

private:
    Ref<Shark> _shark;
};

}  // namespace fernwick
