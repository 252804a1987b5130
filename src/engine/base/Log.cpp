/*
 * Writes each line to a console on stderr and then to the registered listeners, under one mutex
 * shared by the whole process. An atomic threshold beside them lets Takes answer without that
 * lock. Changing the console's level or the listeners recounts the threshold.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine {
namespace {

// Error and Exception share one console level, so a console set to Exception still shows Error
// lines.
spdlog::level::level_enum ConsoleLevel(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        default: return spdlog::level::err;
    }
}

struct Listening {
    const LogListener::Callback* callback;
    LogLevel least;
};

struct LogState {
    LogState() {
        console.set_pattern("%H:%M:%S.%e %^%l%$ %v");
        Recount();
    }

    /// Call it with the mutex held, whenever the console's level or the listeners change.
    void Recount() {
        int lowest = int(LogLevel::Exception) + 1;
        // Goes upwards, so the first hit is the lowest. With the console at Warning (2) and a
        // listener at Debug (0), this gives 2 and the next loop lowers it to 0.
        for (const LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
            if (console.should_log(ConsoleLevel(level))) {
                lowest = int(level);
                break;
            }
        }
        for (const Listening& listening : listeners) lowest = std::min(lowest, int(listening.least));
        least.store(lowest, std::memory_order_relaxed);
    }

    // Recursive, because callbacks run with it held and may log on the same thread.
    std::recursive_mutex mutex;
    spdlog::logger console{"console", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    std::vector<Listening> listeners;
    std::atomic<int> least;  ///< The lowest level that the console or a listener takes.
    bool notifying = false;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.console.log(ConsoleLevel(level), message);

    // A listener that logs must not hear itself.
    if (std::exchange(state.notifying, true)) return;
    // By index, with the size read anew each time: a callback may add a listener and so reallocate
    // the vector.
    for (size_t i = 0; i < state.listeners.size(); ++i) {
        if (level < state.listeners[i].least) continue;
        // If the callback throws, the nested Write reaches the console only, since `notifying` is
        // still set.
        Guarded("log listener", [&] { (*state.listeners[i].callback)(level, message); });
    }
    state.notifying = false;
}

void Log::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args arguments) {
    Write(level, fmt::vformat(format, arguments));
}

bool Log::Takes(LogLevel level) { return int(level) >= State().least.load(std::memory_order_relaxed); }

void Log::SetConsoleLevel(LogLevel level) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.console.set_level(ConsoleLevel(level));
    state.Recount();
}

void Log::CurrentException(std::string_view where) {
    try {
        // Rethrows to find the type; with no exception being handled, this terminates the program.
        throw;
    } catch (const std::exception& exception) {
        Write(LogLevel::Exception, fmt::format("{} (in {})", exception.what(), where));
    } catch (...) {
        Write(LogLevel::Exception, fmt::format("Unknown exception (in {})", where));
    }
}

LogListener::LogListener(Callback callback, LogLevel least) : _callback(std::move(callback)) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.listeners.push_back({&_callback, least});
    state.Recount();
}

// Waits for a Write in progress on another thread, so the callback is not called from there once
// this returns.
LogListener::~LogListener() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [this](const Listening& listening) { return listening.callback == &_callback; });
    state.Recount();
}

}  // namespace engine
