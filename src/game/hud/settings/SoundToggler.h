#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/widgets/Toggle.h"
#include "game/core/sound/IAudioService.h"
#include "game/progress/save/SaveService.h"

namespace fernwick {

/// Turns all sound on and off, and remembers the choice. It must be active from the start, with its toggle on.
class SoundToggler final : public Component {
public:
    static void Describe(Schema<SoundToggler>& schema);

    /// For the toggle's own event.
    void OnSoundFxSettingChange();

private:
    void Inject(Container& services) override { services.Fill(_saveService, _audioManager); }
    void Start() override;
    void ShowState();

    Ref<Toggle> _soundFxToggle;
    Ref<Image> _soundFxEnabledImage;
    Ref<Image> _soundFxDisabledImage;

    Ref<SaveService> _saveService;
    Ref<IAudioService> _audioManager;
};

}  // namespace fernwick
