#include "game/weapons/fire/FirePistolAdapter.h"

#include "engine/ui/draw/Sprite.h"
#include "game/weapons/fire/FirePistol.h"

namespace fernwick {

void FirePistolAdapter::Describe(Schema<FirePistolAdapter>& schema) {
    schema.Extends<PressFeedback>().Field("useSprite", &FirePistolAdapter::_useSprite);
}

void FirePistolAdapter::Awake() { _firePistol = GetComponent<FirePistol>(); }

void FirePistolAdapter::StartAttack() {
    PlayPressFeedback();
    if (_firePistol) _firePistol->OnTriggerPressed();
}

void FirePistolAdapter::EndAttack() {
    StopPressFeedback();
    if (_firePistol) _firePistol->OnTriggerUnpressed();
}

}  // namespace fernwick
