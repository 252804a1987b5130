#include "engine/scene/routines/Routine.h"

#include <new>

#include "engine/scene/Time.h"
#include "engine/scene/routines/RunningRoutine.h"

namespace engine {
namespace {

/// Keeps a wait of a whole number of frames from lasting one more through rounding.
constexpr double Tolerance = 1e-4;

double Now(bool realTime) { return realTime ? Time::Real() : Time::Now(); }

/// Each frame begins with the number of its size class; a freed one holds the next free frame of its class.
struct alignas(std::max_align_t) FrameHeader {
    int sizeClass;
};
struct FreeFrame {
    FreeFrame* next;
};

constexpr size_t SmallestFrame = 128;
constexpr int SizeClasses = 8;  // up to 16 KiB; larger frames are allocated and freed each time
constexpr int Unpooled = -1;

/// The free frames of the thread that freed them. Plain data, so that it can be used after the thread's cleanup has
/// run, by whatever still holds a routine then.
struct FreeFrames {
    FreeFrame* lists[SizeClasses];
    bool closed;
};
thread_local FreeFrames freeFrames{};

/// Gives the free frames back when the thread ends.
struct FreeFramesCleanup {
    ~FreeFramesCleanup() {
        for (FreeFrame*& list : freeFrames.lists) {
            while (list) ::operator delete(std::exchange(list, list->next));
        }
        freeFrames.closed = true;
    }
};
thread_local FreeFramesCleanup freeFramesCleanup;

int SizeClassOf(size_t bytes) {
    size_t classBytes = SmallestFrame;
    for (int sizeClass = 0; sizeClass < SizeClasses; ++sizeClass, classBytes *= 2) {
        if (bytes <= classBytes) return sizeClass;
    }
    return Unpooled;
}

}  // namespace

void* Routine::promise_type::operator new(size_t size) {
    const size_t bytes = sizeof(FrameHeader) + size;
    const int sizeClass = freeFrames.closed ? Unpooled : SizeClassOf(bytes);
    void* memory;
    if (sizeClass == Unpooled) {
        memory = ::operator new(bytes);
    } else if (FreeFrame*& list = freeFrames.lists[sizeClass]) {
        memory = std::exchange(list, list->next);
    } else {
        static_cast<void>(&freeFramesCleanup);  // makes sure it runs at the thread's end
        memory = ::operator new(SmallestFrame << sizeClass);
    }
    static_cast<FrameHeader*>(memory)->sizeClass = sizeClass;
    return static_cast<FrameHeader*>(memory) + 1;
}

void Routine::promise_type::operator delete(void* frame) noexcept {
    auto* header = static_cast<FrameHeader*>(frame) - 1;
    const int sizeClass = header->sizeClass;
    if (sizeClass == Unpooled || freeFrames.closed) return ::operator delete(header);
    freeFrames.lists[sizeClass] = new (header) FreeFrame{freeFrames.lists[sizeClass]};
}

Routine::~Routine() {
    if (_frame) _frame.destroy();
}

void Routine::await_suspend(Frame caller) const noexcept {
    _frame.promise().caller = caller;
    _frame.promise().running = caller.promise().running;
    caller.promise().running->ContinueWith(_frame);
}

void Routine::await_resume() const {
    if (_frame && _frame.promise().exception) std::rethrow_exception(_frame.promise().exception);
}

void Routine::promise_type::Return::await_suspend(Frame frame) const noexcept {
    frame.promise().running->ContinueWith(frame.promise().caller);
}

void Wait::await_suspend(Routine::Frame frame) const noexcept { frame.promise().running->WaitFor(*this); }

TimedWait::TimedWait(float seconds, bool realTime) : _end(Now(realTime) + seconds - Tolerance), _realTime(realTime) {}

bool TimedWait::IsOver() const { return Now(_realTime) >= _end; }

bool RoutineHandle::IsRunning() const {
    const auto* routine = static_cast<RunningRoutine*>(_routine.Get());
    return routine && !routine->HasEnded();
}

void RoutineHandle::Stop() const {
    if (auto* routine = static_cast<RunningRoutine*>(_routine.Get())) routine->Stop();
}

}  // namespace engine
