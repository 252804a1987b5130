#pragma once

#include "game/player/adapters/GadgetTriggerAdapter.h"
#include "game/weapons/fireworks/FireworksPack.h"

namespace fernwick {

/// The launcher's trigger: the first rocket goes at the press, and the rest follow while it is held.
class FireworksPackAdapter final
    : public GadgetTriggerOf<FireworksPack, &FireworksPack::OnPressed, &FireworksPack::OnUnpressed> {
public:
    static void Describe(Schema<FireworksPackAdapter>& schema);
};

}  // namespace fernwick
