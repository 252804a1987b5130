#include "game/weapons/gas/GassSprayAdapter.h"

#include "engine/ui/draw/Sprite.h"
#include "game/weapons/gas/GassSpray.h"

namespace fernwick {

void GassSprayAdapter::Describe(Schema<GassSprayAdapter>& schema) {
    schema.Extends<PressFeedback>().Field("useSprite", &GassSprayAdapter::_useSprite);
}

void GassSprayAdapter::Awake() { _spray = GetComponent<GassSpray>(); }

void GassSprayAdapter::StartAttack() {
    PlayPressFeedback();
    if (_spray) _spray->OnPressed();
}

void GassSprayAdapter::EndAttack() {
    StopPressFeedback();
    if (_spray) _spray->OnUnpressed();
}

}  // namespace fernwick
