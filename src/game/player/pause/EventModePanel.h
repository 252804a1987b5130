#pragma once

#include "engine/ui/CanvasGroup.h"
#include "game/core/Game.h"

namespace fernwick {

class CustomButton;

/// The overlay of a set piece, with a button to leave it. It starts out hidden. Every set piece's panel is one, so
/// that they all show, hide and offer their way out alike.
class EventModePanel : public Component {
public:
    static void Describe(Schema<EventModePanel>& schema);

    Event<> OnExitClicked;

    void Show() { _canvasGroup->SetVisible(true); }
    void Hide() { _canvasGroup->SetVisible(false); }

protected:
    void Awake() override { Hide(); }
    void OnEnable() override;

private:
    void HandleExitClicked() { OnExitClicked(); }

    Ref<CanvasGroup> _canvasGroup;
    Ref<CustomButton> _exitButton;  ///< May be left out.
};

}  // namespace fernwick
