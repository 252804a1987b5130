/*
 * Sends one point on initializing and another at the first fade-out after that.
 */
#include "game/hud/analytics/GamePointAnalyticsReporter.h"

#include "game/grab/view/Vignette.h"
#include "game/publisher/analytics/GamePointAnalytics.h"

namespace fernwick {

void GamePointAnalyticsReporter::Inject(Container& services) { services.Fill(_vignette); }

void GamePointAnalyticsReporter::Initialize() {
    GamePointAnalytics::Send(GamePointAnalytics::MAIN_SCENE_LOADED_POINT_ID);
    _vignette->OnFadedOut.Add(this, &GamePointAnalyticsReporter::OnFadedOut);
}

void GamePointAnalyticsReporter::Dispose() { _vignette->OnFadedOut.RemoveAll(this); }

void GamePointAnalyticsReporter::OnFadedOut() {
    // Unsubscribed at the first call, so that later fades send nothing; `Dispose` covers the case
    // where none came.
    _vignette->OnFadedOut.RemoveAll(this);
    GamePointAnalytics::Send(GamePointAnalytics::VIGNETTE_FADE_OUT_POINT_ID);
}

}  // namespace fernwick
