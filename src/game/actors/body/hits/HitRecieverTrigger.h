#pragma once

#include "engine/physics/Collision.h"
#include "game/actors/references/HitRecieverBase.h"

namespace fernwick {

/// A trigger of a guest's body. A body that enters it at the receiver's speed or faster, and wears the hit source's
/// tag where one is asked for, is a hit of no kind and no damage, which pushes as the body moves.
class HitRecieverTrigger final : public HitRecieverBase, public ITriggerListener {
public:
    static void Describe(Schema<HitRecieverTrigger>& schema);

private:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace fernwick
