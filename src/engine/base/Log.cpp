#include "engine/base/Log.h"

#include <mutex>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine {
namespace {

struct LogState {
    LogState() { console.set_pattern("%H:%M:%S.%e %^%l%$ %v"); }

    std::recursive_mutex mutex;
    spdlog::logger console{"console", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    std::vector<const LogListener::Callback*> listeners;
    bool notifying = false;
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ConsoleLevel(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        default: return spdlog::level::err;
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.console.log(ConsoleLevel(level), message);

    // A listener that logs must not hear itself.
    if (std::exchange(state.notifying, true)) return;
    for (size_t i = 0; i < state.listeners.size(); ++i) {
        Guarded("log listener", [&] { (*state.listeners[i])(level, message); });
    }
    state.notifying = false;
}

void Log::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args arguments) {
    Write(level, fmt::vformat(format, arguments));
}

void Log::SetConsoleLevel(LogLevel level) { State().console.set_level(ConsoleLevel(level)); }

void Log::CurrentException(std::string_view where) {
    try {
        throw;
    } catch (const std::exception& exception) {
        Write(LogLevel::Exception, fmt::format("{} (in {})", exception.what(), where));
    } catch (...) {
        Write(LogLevel::Exception, fmt::format("Unknown exception (in {})", where));
    }
}

LogListener::LogListener(Callback callback) : _callback(std::move(callback)) {
    const std::lock_guard lock(State().mutex);
    State().listeners.push_back(&_callback);
}

LogListener::~LogListener() {
    const std::lock_guard lock(State().mutex);
    std::erase(State().listeners, &_callback);
}

}  // namespace engine
