#pragma once

#include "game/player/adapters/GadgetTriggerAdapter.h"
#include "game/weapons/gas/GassSpray.h"

namespace fernwick {

/// The gas spray's button: it sprays while the hit button is held.
class GassSprayAdapter final : public GadgetTriggerOf<GassSpray, &GassSpray::OnPressed, &GassSpray::OnUnpressed> {
public:
    static void Describe(Schema<GassSprayAdapter>& schema);
};

}  // namespace fernwick
