#pragma once

#include <string_view>

/// Events for the analytics library itself, which bypass the publisher's collection and its switches.
namespace fernwick::Analytics {

void SendMissionStart(std::string_view missionName);
void SendMissionEnd(std::string_view missionName);
void SendMissionFail(std::string_view missionName);
/// A click on a banner.
void SendClickEvent(std::string_view sourceName, std::string_view placementName);

}  // namespace fernwick::Analytics
