#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

class RunningRoutine;

/// Work that is spread over frames, written as a coroutine. It does nothing until it is given to `StartRoutine` or
/// awaited by another routine, which then runs it as a part of itself.
///
/// Its parameters must be values: a reference would outlive what it refers to. For the same reason a lambda that
/// captures cannot be a routine.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        /// Hands control back to the routine that awaited this one.
        struct Return {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Frame frame) const noexcept;
            void await_resume() const noexcept {}
        };

        /// Frames come from free lists by size, and go back to them: once as many of a size have been alive at
        /// once, starting a routine allocates nothing.
        static void* operator new(size_t size);
        static void operator delete(void* frame) noexcept;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        Return final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        RunningRoutine* running = nullptr;
        Frame caller;
        std::exception_ptr exception;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(_frame, other._frame);
        return *this;
    }
    ~Routine();

    bool await_ready() const noexcept { return !_frame; }
    void await_suspend(Frame caller) const noexcept;
    void await_resume() const;

private:
    friend class RunningRoutine;

    explicit Routine(Frame frame) : _frame(frame) {}

    Frame _frame;
};

/// What a routine waits for. It lives in the routine's frame, and is asked once each time its point comes round.
class Wait {
public:
    enum class Point { Frame, FixedStep, EndOfFrame };

    explicit Wait(Point point = Point::Frame) : _point(point) {}

    virtual bool IsOver() const { return true; }
    Point GetPoint() const { return _point; }

    bool await_ready() const { return false; }
    void await_suspend(Routine::Frame frame) const noexcept;
    void await_resume() const noexcept {}

private:
    Point _point;
};

/// Waits for a time on one of the clocks, and at least until the next frame.
class TimedWait final : public Wait {
public:
    TimedWait(float seconds, bool realTime);
    bool IsOver() const override;

private:
    double _end;
    bool _realTime;
};

/// Does not wait at all when the condition holds already.
template <class Condition>
class ConditionWait final : public Wait {
    // GCC 12 can destroy the temporaries of a co_await expression twice.
    static_assert(std::is_trivially_destructible_v<Condition>, "Capture by reference: the routine's locals stay alive");

public:
    explicit ConditionWait(Condition condition) : _condition(condition) {}
    bool IsOver() const override { return static_cast<bool>(_condition()); }
    bool await_ready() const { return IsOver(); }

private:
    Condition _condition;
};

inline Wait NextFrame() { return Wait(); }
/// Resumes after the next physics step and its contacts.
inline Wait NextFixedStep() { return Wait(Wait::Point::FixedStep); }
/// Resumes once this frame has been drawn.
inline Wait EndOfFrame() { return Wait(Wait::Point::EndOfFrame); }
inline TimedWait Seconds(float seconds) { return {seconds, false}; }
/// Goes on while the game is paused.
inline TimedWait RealSeconds(float seconds) { return {seconds, true}; }

template <class Condition>
auto Until(Condition condition) {
    return ConditionWait<Condition>(condition);
}
template <class Condition>
auto While(Condition condition) {
    return Until([condition] { return !condition(); });
}

/// Stands for a started routine. Copy it freely; dropping it stops nothing. Awaiting it waits for the routine to
/// end, without taking charge of it.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    /// Harmless when it has ended. A routine that stops itself runs on until it next waits.
    void Stop() const;

    auto operator co_await() const {
        return While([handle = *this] { return handle.IsRunning(); });
    }

private:
    friend class RoutineScheduler;

    explicit RoutineHandle(ObjectHandle routine) : _routine(routine) {}

    ObjectHandle _routine;
};

}  // namespace engine
