/*
 * Finds the `Breakable` on its own object at wake-up and plays one sound for each break it hears
 * of.
 */
#pragma once

#include "game/core/sound/IAudioService.h"
#include "game/props/breakables/Breakable.h"

namespace fernwick {

/// The crash of the `Breakable` on its object.
class BreakableAudio final : public Component {
public:
    static void Describe(Schema<BreakableAudio>& schema);

private:
    void Inject(Container& services) override { services.Fill(_audioManager); }
    void Awake() override { _breakable = GetComponent<Breakable>(); }
    void OnEnable() override { ListenWhileEnabled(_breakable, &Breakable::OnBreak, &BreakableAudio::OnBreak); }
    // The event comes before the whole object is parked away, so the owner's position is still the
    // place of the break.
    void OnBreak() { _audioManager->PlaySound(_sound, Owner().Position()); }

    Asset<Sound> _sound;

    Ref<IAudioService> _audioManager;

    Ref<Breakable> _breakable;
};

}  // namespace fernwick
