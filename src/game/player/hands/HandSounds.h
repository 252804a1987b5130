#pragma once

#include "game/core/sound/IAudioService.h"

namespace fernwick {

/// Plays the sounds that the hands' clips call for. It shares its object with their animator.
class HandSounds final : public Component {
public:
    static void Describe(Schema<HandSounds>& schema);

private:
    void Inject(Container& services) override { services.Fill(_audio); }
    void Play(const std::string& name) { _audio->PlaySound(_sounds.at(name), Owner()); }

    std::map<std::string, Asset<Sound>> _sounds;

    Ref<IAudioService> _audio;
};

}  // namespace fernwick
