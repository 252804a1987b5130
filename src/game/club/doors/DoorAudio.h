#pragma once

#include "game/club/doors/DoorListener.h"
#include "game/core/sound/IAudioService.h"

namespace fernwick {

/// The sounds of a door. Either may be left out.
class DoorAudio final : public DoorListener {
public:
    static void Describe(Schema<DoorAudio>& schema);

private:
    void Inject(Container& services) override { services.Fill(_audioManager); }
    void OnChangeState(bool opened) override;

    Asset<Sound> _openSound;
    Asset<Sound> _closeSound;
    Ref<SceneObject> _soundCenter;

    Ref<IAudioService> _audioManager;
};

}  // namespace fernwick
