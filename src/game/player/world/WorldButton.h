#pragma once

#include "game/core/sound/IAudioService.h"
#include "game/player/world/WorldControl.h"

namespace fernwick {

/// A button that is pressed by looking at it and tapping it or pressing grab.
class WorldButton : public WorldControl, public IInteractable {
public:
    static void Describe(Schema<WorldButton>& schema);

    Event<> OnPress;

    void Interact() override;

protected:
    void Inject(Container& services) override { services.Fill(_audioService); }

private:
    Asset<Sound> _pressSound;

    Ref<IAudioService> _audioService;
};

}  // namespace fernwick
