#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "game/core/Game.h"

namespace fernwick {

class OrswayManager;

/// Turns the exceptions in the log into events. One that keeps coming is reported only after five quiet seconds.
class OrswayDebug final : public Object {
public:
    explicit OrswayDebug(OrswayManager& kit) : _kit(kit) {}

    /// Starts listening to the log.
    void Attach();
    void Report(std::string_view exception, std::string_view stackTrace);

private:
    /// The log's hook, on whichever thread logs: the message waits for the end of the frame.
    void LogCallback(LogLevel level, std::string_view message);
    void ReportLogged();

    OrswayManager& _kit;
    std::set<std::string> _exceptionList;  ///< The records sent since the last quiet spell.
    float _lastEventTimestamp = 0;

    /// A job can throw too, so the log's lines wait here for the main thread.
    std::vector<std::string> _logged;
    std::mutex _loggedMutex;
    std::optional<LogListener> _listener;
};

}  // namespace fernwick
