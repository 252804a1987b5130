#pragma once

#include <functional>
#include <string_view>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Exception };

/// The log of the whole program. Any thread may write to it.
namespace Log {

void Write(LogLevel level, std::string_view message);
void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args arguments);

/// Whether the console or any listener takes lines of this level. The functions below format no line that nobody
/// takes; a caller that works out what it logs can ask first.
bool Takes(LogLevel level);

/// Lines below this level are kept off the console; listeners still hear them.
void SetConsoleLevel(LogLevel level);

/// Logs the exception that is being handled. Call it from a catch block only.
void CurrentException(std::string_view where);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... arguments) {
    if (Takes(LogLevel::Debug)) WriteFormatted(LogLevel::Debug, format, fmt::make_format_args(arguments...));
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... arguments) {
    if (Takes(LogLevel::Info)) WriteFormatted(LogLevel::Info, format, fmt::make_format_args(arguments...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... arguments) {
    if (Takes(LogLevel::Warning)) WriteFormatted(LogLevel::Warning, format, fmt::make_format_args(arguments...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... arguments) {
    if (Takes(LogLevel::Error)) WriteFormatted(LogLevel::Error, format, fmt::make_format_args(arguments...));
}

}  // namespace Log

/// Hears every log line of `least` and above for as long as it lives, on the thread that wrote the line, one line at
/// a time.
class LogListener {
public:
    using Callback = std::function<void(LogLevel level, std::string_view message)>;

    explicit LogListener(Callback callback, LogLevel least = LogLevel::Debug);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    Callback _callback;
};

/// Runs one callback so that an exception ends that callback only, and is logged.
template <class Callback>
void Guarded(std::string_view where, Callback&& callback) {
    try {
        callback();
    } catch (...) {
        Log::CurrentException(where);
    }
}

}  // namespace engine
