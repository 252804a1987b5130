#pragma once

#include "game/painting/tools/ToolUseAdapter.h"

namespace fernwick {

class PlungerRigidbody;

/// Puts the plunger on the use button: it sticks while the button is held. Its feedback comes before it is pressed
/// down, and goes before it comes up.
class PlungerAdapter final : public ToolUseAdapter {
public:
    static void Describe(Schema<PlungerAdapter>& schema);

    PlungerAdapter() : ToolUseAdapter(Order::FeedbackFirst) {}

private:
    void SwitchOn() override;
    void SwitchOff() override;

    Ref<PlungerRigidbody> _plunger;
};

}  // namespace fernwick
