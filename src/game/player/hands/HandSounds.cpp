/*
 * Registers the required sound table and makes Play callable by name.
 */
#include "game/player/hands/HandSounds.h"

namespace fernwick {

void HandSounds::Describe(Schema<HandSounds>& schema) {
    schema.Required("sounds", &HandSounds::_sounds).Method("Play", &HandSounds::Play);
}

}  // namespace fernwick
