/*
 * Keeps a toggle, the saved choice, the global volume and a pair of images in step. Start sets the
 * toggle from the save; a change of the toggle then writes the save and the volume.
 */
#include "game/hud/settings/SoundToggler.h"

namespace fernwick {

void SoundToggler::Describe(Schema<SoundToggler>& schema) {
    schema.Required("soundFxToggle", &SoundToggler::_soundFxToggle)
        .Required("soundFxEnabledImage", &SoundToggler::_soundFxEnabledImage)
        .Required("soundFxDisabledImage", &SoundToggler::_soundFxDisabledImage)
        .Method("OnSoundFxSettingChange", &SoundToggler::OnSoundFxSettingChange);
}

void SoundToggler::Start() {
    // Start leaves the volume alone: it relies on the toggle's event reaching
    // OnSoundFxSettingChange when the saved value differs from the toggle's.
    _soundFxToggle->SetOn(_saveService->GetSaveData().soundEnabled);
    // Drawn here too, so that the images are right even if the toggle reported no change.
    ShowState();
}

void SoundToggler::OnSoundFxSettingChange() {
    _saveService->GetSaveData().soundEnabled = _soundFxToggle->IsOn();
    _saveService->Save();
    _audioManager->SetGlobalVolume(_soundFxToggle->IsOn() ? 1 : 0);
    ShowState();
}

void SoundToggler::ShowState() {
    _soundFxEnabledImage->SetEnabled(_soundFxToggle->IsOn());
    _soundFxDisabledImage->SetEnabled(!_soundFxToggle->IsOn());
}

}  // namespace fernwick
