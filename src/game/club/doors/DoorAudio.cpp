/*
 * Plays one sound when the door opens and another when it closes, from a chosen point; a change
 * without a sound stays silent.
 */
#include "game/club/doors/DoorAudio.h"

namespace fernwick {

void DoorAudio::Describe(Schema<DoorAudio>& schema) {
    schema.Field("openSound", &DoorAudio::_openSound)
        .Field("closeSound", &DoorAudio::_closeSound)
        .Required("soundCenter", &DoorAudio::_soundCenter);
}

void DoorAudio::OnChangeState(bool opened) {
    const Asset<Sound>& sound = opened ? _openSound : _closeSound;
    if (sound) _audioManager->PlaySound(sound, _soundCenter->Position());
}

}  // namespace fernwick
