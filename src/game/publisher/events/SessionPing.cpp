/*
 * Samples the frame rate once a second in an endless routine, adds each second to the stored play
 * time and sends the samples as one "ping" event. SetLevelStarted just sets a flag; the routine
 * compares it with its own copy at the next wake-up, so a change of level is reported up to about
 * a second late.
 */
#include "game/publisher/events/SessionPing.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Time.h"
#include "game/publisher/OrswayKeys.h"
#include "game/publisher/OrswayManager.h"

namespace fernwick {
namespace {

constexpr int SecondsBetweenReports = 20;

}  // namespace

Routine SessionPing::PingRoutine() {
    std::vector<int> frameRates;
    frameRates.reserve(SecondsBetweenReports);  // one a second, and then they are sent
    bool wasInLevel = _levelStarted;
    // The 20th sample is pushed after its report and opens the next list: the first report holds
    // 19 samples, and a later one in an unbroken run holds 20.
    for (int sinceReport = 1;; ++sinceReport) {
        const int startFrame = Time::FrameCount();
        const double startTime = Time::Real();
        co_await RealSeconds(1);
        // Dividing by the real time passed corrects for a late wake-up: 61 frames in 1.02 s give
        // 59.
        const int frameRate = int((Time::FrameCount() - startFrame) / (Time::Real() - startTime));
        Preferences::SetInt(OrswayKeys::PlayTime, Preferences::GetInt(OrswayKeys::PlayTime) + 1);

        const bool levelChanged = _levelStarted != wasInLevel;
        if (levelChanged || sinceReport >= SecondsBetweenReports) {
            // The old state goes along, because the samples were taken before the change.
            Report(frameRates, wasInLevel);
            frameRates.clear();
            sinceReport = 0;
        }
        // A second that straddles the start or end of a level belongs to neither side.
        if (!levelChanged) frameRates.push_back(frameRate);
        wasInLevel = _levelStarted;
    }
}

void SessionPing::Report(std::span<const int> frameRates, bool inLevel) {
    OrswayEvent event{.name = "ping", .fps = fmt::format("[{}]", fmt::join(frameRates, ","))};
    if (!inLevel) event.level = event.stage = 0;
    _kit.Events().SendEvent(event);
    Preferences::Save();
}

}  // namespace fernwick
