#pragma once

#include "engine/scene/routines/RoutineHost.h"

namespace engine {

/// A started routine with the routines nested in it.
class RunningRoutine final : public Object {
public:
    RunningRoutine(RoutineHost& host, Routine routine);

    /// Runs until the next wait or the end.
    void Resume();
    void ResumeIfDue(Wait::Point point);
    void Stop();

    bool HasEnded() const { return _ended; }
    bool IsHostedBy(const RoutineHost& host) const { return _host == &host; }

    /// Null when the outermost routine has returned.
    void ContinueWith(Routine::Frame frame) { _innermost = frame; }
    void WaitFor(const Wait& wait);

private:
    void Fail();

    Ref<RoutineHost> _host;
    Routine _outermost;
    Routine::Frame _innermost;
    const Wait* _wait = nullptr;
    int _waitingSinceFrame = 0;
    bool _executing = false;
    bool _ended = false;
};

}  // namespace engine
