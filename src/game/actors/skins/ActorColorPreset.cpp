/*
 * Registers the three colour lists under their field names and draws one entry at random from
 * whichever list it is handed, with white standing in for an empty one.
 */
#include "game/actors/skins/ActorColorPreset.h"

#include "engine/base/Random.h"

namespace fernwick {

void ActorColorPreset::Describe(Schema<ActorColorPreset>& schema) {
    schema.Extends<Record>()
        .Field("skinColors", &ActorColorPreset::skinColors)
        .Field("hairColors", &ActorColorPreset::hairColors)
        .Field("eyeColors", &ActorColorPreset::eyeColors);
}

Color ActorColorPreset::GetRandomColor(std::span<const Color> colors) {
    return colors.empty() ? Color::White : Random::Pick(colors);
}

}  // namespace fernwick
