/*
 * Polls the server's clock and adds up the time without an answer. The sum lies in Preferences and
 * so survives a restart, while _startTime marks the part not yet stored.
 */
#include "game/publisher/events/OrswayOfflineManager.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Time.h"
#include "game/publisher/OrswayKeys.h"
#include "game/publisher/OrswayManager.h"
#include "game/publisher/config/OrswayServerManager.h"

namespace fernwick {
namespace {

/// A shorter gap is a hiccup, not time spent offline.
constexpr float WaitForSecounds = 10;

void StoreOfflineTime(float seconds) {
    Preferences::SetFloat(OrswayKeys::OfflineTime, seconds);
    Preferences::Save();
}

}  // namespace

Routine OrswayOfflineManager::OfflineTimePingAsync() {
    while (true) {
        // Waits for the answer before the pause, so two polls never overlap, and a slow answer
        // stretches the interval beyond a second.
        co_await OfflineTimeTracker();
        co_await RealSeconds(1);
    }
}

Routine OrswayOfflineManager::OfflineTimeTracker() {
    const OrswayServerManager server(_kit);
    std::optional<int> serverTime;
    co_await server.GetServerTime(&serverTime);
    IsServerOffline(serverTime) ? OnUnreachable() : OnReachable();
}

void OrswayOfflineManager::OnUnreachable() {
    const float now = Time::Unscaled();
    if (!_startTime) _startTime = now;
    // With failures from 100 s on, nothing is stored at 105 s; at 110 s ten seconds are added and
    // the count restarts there. An answer at 117 s discards the last seven.
    if (now - *_startTime < WaitForSecounds) return;
    StoreOfflineTime(Preferences::GetFloat(OrswayKeys::OfflineTime) + now - *_startTime);
    _startTime = now;
}

void OrswayOfflineManager::OnReachable() {
    _startTime.reset();
    const float seconds = Preferences::GetFloat(OrswayKeys::OfflineTime);
    if (seconds == 0) return;
    _kit.Events().SendEvent({"offline_time", std::to_string(RoundToInt(seconds)), 0, 0});
    StoreOfflineTime(0);
}

}  // namespace fernwick
