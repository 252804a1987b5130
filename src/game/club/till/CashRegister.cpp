/*
 * Toggles on each press of the button, driving the drawer's activator and playing the matching
 * sound at the till's position.
 */
#include "game/club/till/CashRegister.h"

#include "game/grab/activators/ArticulateActivator.h"

namespace fernwick {

void CashRegister::Describe(Schema<CashRegister>& schema) {
    using Self = CashRegister;
    schema.Required("sectionActivator", &Self::_sectionActivator)
        .Required("buttonActivator", &Self::_buttonActivator)
        .Field("openSound", &Self::openSound)
        .Field("closeSound", &Self::closeSound);
}

void CashRegister::OnEnable() {
    ListenWhileEnabled(_buttonActivator, &ArticulateActivator::OnPress, &CashRegister::OnPress);
}

void CashRegister::OnPress() {
    // The state counts presses and isn't read back from the drawer, so the first press opens it
    // and the second shuts it.
    isOpened = !isOpened;
    if (isOpened) {
        _sectionActivator->ForcePress();
        // Either sound may be left unset.
        if (openSound) _audioManager->PlaySound(openSound, Owner().Position());
    } else {
        _sectionActivator->ForceUnpress();
        if (closeSound) _audioManager->PlaySound(closeSound, Owner().Position());
    }
}

}  // namespace fernwick
