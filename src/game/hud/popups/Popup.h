#pragma once

#include "game/hud/popups/PopupService.h"

namespace fernwick {

/// A dialog that takes its turn through the `PopupService`.
class Popup : public Component, public IPopup {
public:
    static void Describe(Schema<Popup>& schema);

    const Asset<PopupKey>& Key() const override { return _key; }

    void Show() { _popupService->Show(_key); }
    /// Closes whichever popup is open, be it this one or not.
    void Hide() { _popupService->Hide(); }

protected:
    void Inject(Container& services) override;

private:
    Asset<PopupKey> _key;

    Ref<PopupService> _popupService;
};

}  // namespace fernwick
