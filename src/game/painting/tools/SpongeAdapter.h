#pragma once

#include "game/painting/tools/ToolUseAdapter.h"

namespace fernwick {

class IToolUseEffects;
class SpongePaintLogic;

/// Puts the sponge on the use button.
class SpongeAdapter final : public ToolUseAdapter {
public:
    static void Describe(Schema<SpongeAdapter>& schema);

private:
    void SwitchOn() override;
    void SwitchOff() override;

    Ref<SpongePaintLogic> _spongePaintLogic;
    Ref<IToolUseEffects> _dirtFxCreator;  ///< Its drips and squelch, if it has them.
};

}  // namespace fernwick
