#pragma once

#include "engine/ui/widgets/Button.h"
#include "game/core/Game.h"
#include "game/hud/popups/PopupService.h"

namespace fernwick {

class DebugService;
class PopupService;

/// The HUD button that opens the developer's panel. It is there only when the remote document turns debugging on.
class DebugButton final : public Component {
public:
    static void Describe(Schema<DebugButton>& schema);

    void ShowDebug();

private:
    void Inject(Container& services) override;
    void Start() override;

    Ref<Button> _button;
    Asset<PopupKey> _debugKey;

    Ref<DebugService> _debugService;
    Ref<PopupService> _popupService;
};

}  // namespace fernwick
