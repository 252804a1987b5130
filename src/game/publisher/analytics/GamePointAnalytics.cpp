/*
 * Sends a milestone the first time its id comes up, keeping the ids already sent in a System.
 */
#include "game/publisher/analytics/GamePointAnalytics.h"

#include "engine/assets/Data.h"
#include "engine/scene/System.h"
#include "game/core/Game.h"
#include "game/publisher/Orsway.h"

namespace fernwick {
namespace {

struct SentPoints : System {
    std::set<std::string> ids;
};

}  // namespace

void GamePointAnalytics::Send(std::string_view pointId) {
    // The insertion itself tells whether the id is new, so a repeat ends here.
    if (!GetSystem<SentPoints>().ids.emplace(pointId).second) return;
    Orsway::SendEvent(std::string(EVENT_NAME), Data::Object().Set("PointID", pointId).ToString());
}

}  // namespace fernwick
