#pragma once

#include <string_view>

/// The milestones on the way into the game, which show where players give up.
namespace fernwick::GamePointAnalytics {

inline constexpr std::string_view EVENT_NAME = "GamePoint";

inline constexpr std::string_view MAIN_MENU_POINT_ID = "MainMenu";
inline constexpr std::string_view MAIN_SCENE_LOADED_POINT_ID = "MainSceneLoaded";
inline constexpr std::string_view VIGNETTE_FADE_OUT_POINT_ID = "VignetteFadeOut";

/// Each point is sent once in a run, however many days are played.
void Send(std::string_view pointId);

}  // namespace fernwick::GamePointAnalytics
