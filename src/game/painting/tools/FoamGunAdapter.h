#pragma once

#include "game/painting/tools/ToolUseAdapter.h"

namespace fernwick {

class FoamGun;

/// Puts the extinguisher on the use button.
class FoamGunAdapter final : public ToolUseAdapter {
public:
    static void Describe(Schema<FoamGunAdapter>& schema);

private:
    void SwitchOn() override;
    void SwitchOff() override;

    Ref<FoamGun> _foamGun;
};

}  // namespace fernwick
