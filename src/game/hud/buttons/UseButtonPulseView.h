#pragma once

#include "game/hud/buttons/ButtonPulseView.h"

namespace fernwick {

class IPlayerInputFacade;
class ItemFinderService;
class PlayerZoneInteractionService;

/// Pulses the use button at something that wants a tool, and in a zone.
class UseButtonPulseView final : public ButtonPulseView {
public:
    static void Describe(Schema<UseButtonPulseView>& schema);

private:
    void Inject(Container& services) override;
    void Start() override;
    bool EvaluateShouldPulse() const override;
    void OnZoneInteractionChanged() { UpdatePulseState(); }
    void OnUsePressed() { SetHeld(true); }
    void OnUseReleased() { SetHeld(false); }

    Ref<ItemFinderService> _itemFinderService;
    Ref<PlayerZoneInteractionService> _playerZoneInteractionService;
    Ref<IPlayerInputFacade> _playerInputFacade;
};

}  // namespace fernwick
