#pragma once

#include <optional>

#include "engine/platform/WindowEvent.h"

union SDL_Event;

namespace engine {

/// A window's size in the desktop's units, in which SDL reports the mouse, and in real pixels.
struct WindowExtent {
    Vec2i points;
    Vec2i pixels;
};

/// Nothing for an event that the game has no use for.
std::optional<WindowEvent> TranslateEvent(const SDL_Event& event, WindowExtent extent);

}  // namespace engine
