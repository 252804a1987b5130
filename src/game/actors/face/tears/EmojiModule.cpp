/*
 * Switches a particle system's object on before playing it together with its children; a null
 * system is passed over without an error.
 */
#include "game/actors/face/tears/EmojiModule.h"

namespace fernwick {

void EmojiModule::Describe(Schema<EmojiModule>& schema) {
    schema.Extends<ActorModule>()
        .Required("happyEmoji", &EmojiModule::_happyEmoji)
        .Required("madEmoji", &EmojiModule::_madEmoji);
}

void EmojiModule::Play(const Ref<ParticleSystem>& system) {
    if (!system) return;
    system->Owner().SetActive(true);
    system->Play(engine::Children::Include);
}

}  // namespace fernwick
