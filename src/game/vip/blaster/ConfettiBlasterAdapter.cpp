#include "game/vip/blaster/ConfettiBlasterAdapter.h"

#include "engine/ui/draw/Sprite.h"

namespace fernwick {

void ConfettiBlasterAdapter::Describe(Schema<ConfettiBlasterAdapter>& schema) {
    schema.Extends<PressFeedback>().Field("useSprite", &ConfettiBlasterAdapter::_useSprite);
}

void ConfettiBlasterAdapter::BeginUse() {
    _blowing = true;
    PlayPressFeedback();
}

void ConfettiBlasterAdapter::StopUse() {
    _blowing = false;
    StopPressFeedback();
}

// Taken back to the pool mid-blast, it falls silent.
void ConfettiBlasterAdapter::OnDisable() {
    if (_blowing) StopUse();
}

}  // namespace fernwick
