#pragma once

#include "game/core/Game.h"

namespace fernwick {

class DeviceTierConfig;

/// Sets the frame rate, physics and picture quality for this device's tier when its scene starts.
class ApplicationConfigurator final : public Component {
public:
    static void Describe(Schema<ApplicationConfigurator>& schema);

private:
    void Awake() override;

    Asset<DeviceTierConfig> _deviceTierConfig;  ///< Without one, only a cautious frame rate is set.
};

}  // namespace fernwick
