#pragma once

#include "game/core/Game.h"
#include "game/props/fire/IFireAffectable.h"

namespace fernwick {

class DissolvePickupFireAffectable;

/// A strip of a poster: a flame that reaches it sets the whole poster burning, wherever the strip is (in the hand it is
/// no longer below its poster).
class PosterPart final : public Component, public IFireAffectable {
public:
    static void Describe(Schema<PosterPart>& schema);

    void FireAffect(float fireStrength) override;

private:
    void Awake() override;

    Ref<DissolvePickupFireAffectable> _dissolvePickupFireAffectable;  ///< The poster's; the one above when not given.
};

}  // namespace fernwick
