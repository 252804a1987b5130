#pragma once

#include "game/core/sound/IAudioService.h"

namespace fernwick {

class ArticulateActivator;

/// The bar's till: a press of its key springs the drawer open, the next shuts it, each with its own sound.
class CashRegister final : public Component {
public:
    static void Describe(Schema<CashRegister>& schema);

    bool IsOpened() const { return isOpened; }

private:
    void Inject(Container& services) override { services.Fill(_audioManager); }
    void OnEnable() override;
    void OnPress();

    Ref<ArticulateActivator> _sectionActivator;  ///< The drawer.
    Ref<ArticulateActivator> _buttonActivator;   ///< The key.
    Asset<Sound> openSound;
    Asset<Sound> closeSound;

    Ref<IAudioService> _audioManager;
    bool isOpened = false;
};

}  // namespace fernwick
