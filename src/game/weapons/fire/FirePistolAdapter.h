#pragma once

#include "game/player/adapters/GadgetTriggerAdapter.h"
#include "game/weapons/fire/FirePistol.h"

namespace fernwick {

/// The flame gun's trigger: fire while the hit button is held.
class FirePistolAdapter final
    : public GadgetTriggerOf<FirePistol, &FirePistol::OnTriggerPressed, &FirePistol::OnTriggerUnpressed> {
public:
    static void Describe(Schema<FirePistolAdapter>& schema);
};

}  // namespace fernwick
