#pragma once

#include "game/painting/tools/ToolUseAdapter.h"

namespace fernwick {

class FoamGun;

/// Puts the extinguisher on the use button.
class FoamGunAdapter final : public ToolUseAdapter {
public:
    static void Describe(Schema<FoamGunAdapter>& schema);

    void BeginUse() override;
    void StopUse() override;

private:
    Ref<FoamGun> _foamGun;
};

}  // namespace fernwick
