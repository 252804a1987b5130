#include "game/player/pause/QuitConfirmation.h"

#include "engine/scene/Engine.h"
#include "game/player/pause/ExitWarningCanvas.h"

namespace fernwick {
namespace {

// The one whose dialog a close opens: a scene that comes in may enable its own before the one going out is disabled.
QuitConfirmation* asking = nullptr;

}  // namespace

void QuitConfirmation::Describe(Schema<QuitConfirmation>& schema) {
    schema.Required("dialog", &QuitConfirmation::_dialog).Method("Ask", &QuitConfirmation::Ask);
}

void QuitConfirmation::Ask() {
    _dialog->Request([] { Engine::Current().RequestQuit(); });
}

// A close while the question is already open leaves it open: the player answers it.
void QuitConfirmation::OnEnable() {
    asking = this;
    Engine::Current().SetCloseGuard([this] {
        if (!_dialog->IsActiveAndEnabled()) return false;
        Ask();
        return true;
    });
}

void QuitConfirmation::OnDisable() {
    if (asking != this) return;
    asking = nullptr;
    Engine::Current().SetCloseGuard({});
}

}  // namespace fernwick
