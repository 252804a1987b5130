#pragma once

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/player/input/touch/GameUserInterfaceFacade.h"
#include "play/support/Player.h"

// What of the screen the touch layout's buttons cover.
namespace fernwick::test {

/// The touch layout's buttons that are shown.
inline std::vector<const SceneObject*> ShownButtons() {
    using Hud = GameUserInterfaceFacade;
    const Hud& hud = *FindComponent<Hud>(Inactive::Include);
    std::vector<const SceneObject*> shown;
    for (const auto button : {&Hud::UseButtonLeft, &Hud::HitButtonLeft, &Hud::UseButton, &Hud::GrabButton,
                              &Hud::HitButton, &Hud::ThrowButton, &Hud::JumpButton}) {
        const SceneObject& shownButton = (hud.*button)().Owner();
        if (shownButton.IsActive()) shown.push_back(&shownButton);
    }
    return shown;
}

/// Where they are on the screen.
inline std::vector<Rect> ButtonRects() {
    std::vector<Rect> rects;
    for (const SceneObject* button : ShownButtons()) rects.push_back(Canvas::ScreenRectOf(*button));
    return rects;
}

/// The touch layout's buttons that are shown and cover some of `shown`, by name.
inline std::vector<std::string> ButtonsOver(const Rect& shown) {
    std::vector<std::string> over;
    for (const SceneObject* button : ShownButtons()) {
        if (Canvas::ScreenRectOf(*button).Overlaps(shown)) over.emplace_back(button->Name());
    }
    return over;
}

}  // namespace fernwick::test
