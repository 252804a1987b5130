#pragma once

#include "game/painting/tools/ToolUseAdapter.h"

namespace fernwick {

class PlungerRigidbody;

/// Puts the plunger on the use button: it sticks while the button is held.
class PlungerAdapter final : public ToolUseAdapter {
public:
    static void Describe(Schema<PlungerAdapter>& schema);

    /// The feedback comes before the plunger is pressed down, and goes before it comes up.
    void BeginUse() override;
    void StopUse() override;

private:
    void SwitchOn() override;
    void SwitchOff() override;

    Ref<PlungerRigidbody> _plunger;
};

}  // namespace fernwick
