#pragma once

#include "engine/particles/ParticleSystem.h"
#include "game/actors/framework/ActorModule.h"

namespace fernwick {

/// The little faces that pop up over an actor who likes, or hates, what it sees.
class EmojiModule final : public ActorModule {
public:
    static void Describe(Schema<EmojiModule>& schema);

    void PlayHappy() { Play(_happyEmoji); }
    void PlayMad() { Play(_madEmoji); }
    /// Shows the system's object and plays it with its children.
    void Play(const Ref<ParticleSystem>& system);

private:
    void InitializeModule() override {}

    Ref<ParticleSystem> _happyEmoji;
    Ref<ParticleSystem> _madEmoji;
};

}  // namespace fernwick
