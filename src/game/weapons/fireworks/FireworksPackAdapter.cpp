#include "game/weapons/fireworks/FireworksPackAdapter.h"

#include "engine/ui/draw/Sprite.h"
#include "game/weapons/fireworks/FireworksPack.h"

namespace fernwick {

void FireworksPackAdapter::Describe(Schema<FireworksPackAdapter>& schema) {
    schema.Extends<PressFeedback>()
        .Field("fireworksPack", &FireworksPackAdapter::fireworksPack)
        .Field("useSprite", &FireworksPackAdapter::_useSprite);
}

void FireworksPackAdapter::Awake() {
    if (!fireworksPack) fireworksPack = GetComponent<FireworksPack>();
}

void FireworksPackAdapter::StartAttack() {
    PlayPressFeedback();
    if (fireworksPack) fireworksPack->OnPressed();
}

void FireworksPackAdapter::EndAttack() {
    StopPressFeedback();
    if (fireworksPack) fireworksPack->OnUnpressed();
}

}  // namespace fernwick
