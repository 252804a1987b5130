#include "engine/base/Event.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"

namespace engine {
namespace {

using ListenerList = std::vector<ErasedDelegate>;

/// A list that knows the next spare one while nobody holds it.
struct SpareList : ListenerList {
    SpareList* next = nullptr;
};
struct SpareCount {
    SpareCount* next;
};

/// The lists that nobody holds any more, with the room that they had, and the room for the counts of their holders.
/// An event takes one as it is first listened to and as it changes during a raise, and gives it back as it loses its
/// last listener or is destroyed, so that once an evening has gone round listening needs no new memory. They belong to
/// the thread that let them go. Plain data, so that it can be used after the thread's cleanup has run, by whatever
/// still holds a list then.
struct Spares {
    SpareList* lists;
    SpareCount* counts;
    size_t countBytes;
    bool closed;
};
thread_local Spares spares{};

/// Gives the spare lists back when the thread ends.
struct SparesCleanup {
    ~SparesCleanup() {
        while (spares.lists) delete std::exchange(spares.lists, spares.lists->next);
        while (spares.counts) ::operator delete(std::exchange(spares.counts, spares.counts->next));
        spares.closed = true;
    }
};
thread_local SparesCleanup sparesCleanup;

struct Recycle {
    void operator()(SpareList* list) const {
        if (spares.closed) {
            delete list;
            return;
        }
        list->clear();
        list->next = std::exchange(spares.lists, list);
    }
};

/// Takes the room for a list's counts from the spares, all of which are of one size.
template <class T>
struct CountAllocator {
    using value_type = T;

    CountAllocator() = default;
    template <class U>
    CountAllocator(const CountAllocator<U>&) {}  // NOLINT(google-explicit-constructor): rebinding

    T* allocate(size_t count) {
        const size_t bytes = count * sizeof(T);
        if (spares.closed || bytes != spares.countBytes || !spares.counts) {
            return static_cast<T*>(::operator new(std::max(bytes, sizeof(SpareCount))));
        }
        return reinterpret_cast<T*>(std::exchange(spares.counts, spares.counts->next));
    }

    void deallocate(T* memory, size_t count) {
        const size_t bytes = count * sizeof(T);
        if (!spares.closed && spares.countBytes == 0) spares.countBytes = bytes;
        if (spares.closed || bytes != spares.countBytes) return ::operator delete(memory);
        spares.counts = new (memory) SpareCount{spares.counts};
    }

    bool operator==(const CountAllocator&) const { return true; }
};

/// Most events are heard by one or two.
constexpr size_t FirstRoom = 2;

std::shared_ptr<ListenerList> TakeList() {
    static_cast<void>(&sparesCleanup);  // makes sure it runs at the thread's end
    SpareList* list;
    if (spares.lists && !spares.closed) {
        list = std::exchange(spares.lists, spares.lists->next);
        list->next = nullptr;
    } else {
        list = new SpareList;
        list->reserve(FirstRoom);
    }
    return std::shared_ptr<ListenerList>(list, Recycle{}, CountAllocator<SpareList>{});
}

}  // namespace

EventBase::~EventBase() = default;

void EventBase::AddErased(ErasedDelegate listener) { Writable().push_back(std::move(listener)); }

void EventBase::RemoveErased(const ErasedDelegate& listener) {
    if (!HasListeners()) return;
    std::vector<ErasedDelegate>& listeners = Writable();
    const auto last = std::find_if(listeners.rbegin(), listeners.rend(), [&](const ErasedDelegate& other) {
        return other.owner == listener.owner && other.method == listener.method;
    });
    if (last != listeners.rend()) listeners.erase(std::next(last).base());
    if (listeners.empty()) _listeners.reset();
}

void EventBase::RemoveAll(const Object* owner) {
    if (!HasListeners()) return;
    std::vector<ErasedDelegate>& listeners = Writable();
    std::erase_if(listeners, [&](const ErasedDelegate& listener) { return listener.owner == HandleOf(owner); });
    if (listeners.empty()) _listeners.reset();
}

std::span<const ErasedDelegate> EventBase::Listeners() const {
    return _listeners ? std::span<const ErasedDelegate>(*_listeners) : std::span<const ErasedDelegate>();
}

void EventBase::RaiseErased(Caller caller, void* arguments) const {
    // From here on the event itself may be gone.
    const std::shared_ptr<const std::vector<ErasedDelegate>> snapshot = _listeners;
    for (const ErasedDelegate& listener : *snapshot) {
        if (!listener.IsAlive()) continue;
        try {
            caller(listener, arguments);
        } catch (...) {
            const Object* owner = listener.owner.Get();
            Log::CurrentException(owner ? "an event handler of " + TypeName(typeid(*owner)) : "an event handler");
        }
    }
}

std::vector<ErasedDelegate>& EventBase::Writable() {
    if (!_listeners) {
        _listeners = TakeList();
    } else if (_listeners.use_count() > 1) {
        std::shared_ptr<ListenerList> copy = TakeList();
        copy->assign(_listeners->begin(), _listeners->end());
        _listeners = std::move(copy);
    }
    std::erase_if(*_listeners, [](const ErasedDelegate& listener) { return !listener.IsAlive(); });
    return *_listeners;
}

}  // namespace engine
