/*
 * Starts and stops the sound, the effects and the blend shape that go with a button. Each
 * reference is tested by itself, so an item may have any mix of them.
 */
#include "game/player/adapters/PressFeedback.h"

#include "game/core/sound/components/TriggerPressAudio.h"
#include "game/grab/helpers/BlendShapePickupPresser.h"
#include "game/player/hands/FxOnTrigger.h"

namespace fernwick {

void PressFeedback::Describe(Schema<PressFeedback>& schema) {
    schema.Field("triggerPressAudio", &PressFeedback::_triggerPressAudio)
        .Field("fxOnTrigger", &PressFeedback::_fxOnTrigger)
        .Field("blendShapePresser", &PressFeedback::_blendShapePresser);
}

void PressFeedback::PlayPressFeedback() {
    if (_triggerPressAudio) _triggerPressAudio->Play();
    if (_fxOnTrigger) _fxOnTrigger->OnPressed();
    if (_blendShapePresser) _blendShapePresser->FadeTo(1);
}

// Mirrors the press part by part, so anything added there needs its counterpart here.
void PressFeedback::StopPressFeedback() {
    if (_triggerPressAudio) _triggerPressAudio->Stop();
    if (_fxOnTrigger) _fxOnTrigger->OnUnpressed();
    if (_blendShapePresser) _blendShapePresser->FadeTo(0);
}

}  // namespace fernwick
