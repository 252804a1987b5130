/*
 * Sends mission progress and banner clicks straight to the analytics library and logs each one.
 * The three mission functions differ only in the words they pass to SendProgression.
 */
#include "game/publisher/analytics/Analytics.h"

#include "game/core/Game.h"
#include "game/publisher/OrswayManager.h"

namespace fernwick {
namespace {

// Looked up at each call, so the manager must exist before the first event.
IAnalyticsSdk& Sdk() { return *OrswayManager::Instance().Providers().analytics; }

// The status goes into the event, the outcome only into the log line.
void SendProgression(std::string_view mission, const char* status, const char* outcome) {
    Sdk().QuorvelCustomLogEvent("progression", Data::Object().Set("status", status).Set("mission", mission));
    Log::Info("[Analytics] Mission {} {}.", mission, outcome);
}

}  // namespace

void Analytics::SendMissionStart(std::string_view missionName) { SendProgression(missionName, "start", "started"); }
void Analytics::SendMissionEnd(std::string_view missionName) { SendProgression(missionName, "complete", "completed"); }
void Analytics::SendMissionFail(std::string_view missionName) { SendProgression(missionName, "fail", "failed"); }

void Analytics::SendClickEvent(std::string_view sourceName, std::string_view placementName) {
    Sdk().QuorvelCustomLogEvent("banner_click",
                                Data::Object().Set("source", sourceName).Set("placement", placementName));
    // The source is not logged; it goes out only with the event.
    Log::Info("[Analytics] Click event at {}.", placementName);
}

}  // namespace fernwick
