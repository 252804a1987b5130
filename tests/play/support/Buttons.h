#pragma once

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/player/input/touch/GameUserInterfaceFacade.h"
#include "play/support/Player.h"

// What of the screen the touch layout's buttons cover.
namespace fernwick::test {

/// The touch layout's buttons that are shown and cover some of `shown`, by name.
inline std::vector<std::string> ButtonsOver(const Rect& shown) {
    using Hud = GameUserInterfaceFacade;
    const Hud& hud = *FindComponent<Hud>(Inactive::Include);
    std::vector<std::string> over;
    for (const auto button : {&Hud::UseButtonLeft, &Hud::HitButtonLeft, &Hud::UseButton, &Hud::GrabButton,
                              &Hud::HitButton, &Hud::ThrowButton, &Hud::JumpButton}) {
        const SceneObject& shownButton = (hud.*button)().Owner();
        if (shownButton.IsActive() && Canvas::ScreenRectOf(shownButton).Overlaps(shown)) {
            over.emplace_back(shownButton.Name());
        }
    }
    return over;
}

}  // namespace fernwick::test
