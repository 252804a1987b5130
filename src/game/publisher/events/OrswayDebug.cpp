/*
 * Gathers exceptions from the log and sends each distinct record as an event. LogCallback only
 * queues the message under the mutex; ReportLogged empties the queue at the end of rendering and
 * gives each message to Report, which drops repeats. The record set and its timestamp have no
 * lock, so Report belongs on the main thread.
 */
#include "game/publisher/events/OrswayDebug.h"

#include <functional>

#include "engine/base/Strings.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "game/publisher/OrswayManager.h"

namespace fernwick {
namespace {

constexpr float RepeatWindow = 5;
/// Characters for the scene's name, the message and the trace together.
constexpr size_t MaxRecordLength = 9000;

/// What is reported of one exception.
struct OrswayMorvathException {
    std::string_view scene;
    std::string_view exception;
    std::string_view stackTrace;
    std::string_view build;

    /// The message and then the trace are cut short to keep the record within bounds.
    std::string ToJson() const {
        // Min keeps the unsigned subtraction from wrapping round when the scene's name is very
        // long. A name of 20 characters leaves 8980: a message of 9000 is cut to 8980, and nothing
        // is left for the trace.
        const size_t room = MaxRecordLength - Min(CountCharacters(scene), MaxRecordLength);
        const std::string_view message = FirstCharacters(exception, room);
        const std::string_view trace = FirstCharacters(stackTrace, room - CountCharacters(message));
        return Data::Object()
            .Set("scene", scene)
            .Set("exception", message)
            .Set("stackTrace", trace)
            .Set("build", build)
            .ToString();
    }
};

}  // namespace

void OrswayDebug::Attach() {
    _listener.emplace(std::bind_front(&OrswayDebug::LogCallback, this), LogLevel::Exception);
    FrameLoop::Insert(Phase::EndRender, "OrswayDebug", this, &OrswayDebug::ReportLogged);
}

void OrswayDebug::LogCallback(LogLevel, std::string_view message) {
    const std::lock_guard lock(_loggedMutex);
    _logged.emplace_back(message);
}

void OrswayDebug::Report(std::string_view exception, std::string_view stackTrace) {
    // The window runs from the last new record, as repeats do not move the timestamp. An exception
    // that recurs every second and was sent at 100 s is sent again at 106 s, since 5 is not more
    // than 5.
    if (Time::Unscaled() - _lastEventTimestamp > RepeatWindow) _exceptionList.clear();
    const auto [record, isNew] = _exceptionList.insert(
        OrswayMorvathException{Scenes::ActiveName(), exception, stackTrace, _kit.Info().buildVersionCode}.ToJson());
    // The whole record is compared, so the same message in another scene counts as new.
    if (!isNew) return;
    _lastEventTimestamp = Time::Unscaled();
    _kit.Events().SendCustomEvent({"morvath_exception", *record});
}

void OrswayDebug::ReportLogged() {
    std::vector<std::string> messages;
    {
        const std::lock_guard lock(_loggedMutex);
        // Swapping frees the mutex before anything is reported. An exception logged while
        // reporting would make LogCallback lock it again on the same thread.
        messages.swap(_logged);
    }
    for (const std::string& message : messages) Report(message, "");
}

}  // namespace fernwick
