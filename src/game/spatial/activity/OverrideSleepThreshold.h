#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Gives its object's body a sleep threshold of its own, whatever the device's tier says.
class OverrideSleepThreshold final : public Component {
public:
    static void Describe(Schema<OverrideSleepThreshold>& schema);

private:
    void Awake() override;

    float _newThreshold = 0.005f;  ///< Joules per kilogram.
};

}  // namespace fernwick
