#pragma once

#include "game/hud/buttons/ButtonPulseView.h"

namespace fernwick {

class IHeldItemProvider;
class ItemFinderService;

/// Pulses the grab button at a button in the club or an advertisement's, and at anything that an empty hand could take.
class GrabButtonPulseView final : public ButtonPulseView {
public:
    static void Describe(Schema<GrabButtonPulseView>& schema);

private:
    void Inject(Container& services) override;
    void Start() override;
    bool EvaluateShouldPulse() const override;
    void OnHeldItemChanged() { UpdatePulseState(); }
    void OnButtonPressed() { SetHeld(true); }
    void OnButtonReleased() { SetHeld(false); }

    Ref<ItemFinderService> _itemFinderService;
    Ref<IHeldItemProvider> _heldItemProvider;
};

}  // namespace fernwick
