#include "engine/base/Event.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <new>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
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

/// Most events are heard by one or two.
constexpr size_t FirstRoom = 2;
/// A list's room is `FirstRoom` doubled as many times as its class.
constexpr int RoomClasses = 32;

/// The smallest class with room for `room`.
int RoomClassFor(size_t room) {
    int roomClass = 0;
    while (roomClass + 1 < RoomClasses && (FirstRoom << roomClass) < room) ++roomClass;
    return roomClass;
}

/// The largest class whose room a list with `room` has.
int RoomClassWithin(size_t room) {
    int roomClass = 0;
    while (roomClass + 1 < RoomClasses && (FirstRoom << (roomClass + 1)) <= room) ++roomClass;
    return roomClass;
}

/// The lists that nobody holds any more, by their room, and the room for the counts of their holders. An event takes a
/// list as it is first listened to, as it changes during a raise and as it outgrows the one that it has, and gives it
/// back as it loses its last listener, outgrows it or is destroyed, so that once an evening has gone round listening
/// needs no new memory. A list never grows in place: an event heard by many takes a list as large as it needs from the
/// spares, and leaves it to the next that needs as much, so the spares hold no more room than the busiest evening did.
/// (Growing lists taken as they come, each list would in time have the room of the largest.) They belong to the thread
/// that let them go. Plain data, so that it can be used after the thread's cleanup has run, by whatever still holds a
/// list then.
///
/// More events are listened to at once as an evening goes on, a few more at a time. So when a class has no spare, half
/// again as many lists as that class has are made at once, and the same for the counts: new memory is taken only each
/// time that many more are listened to than ever before.
struct Spares {
    std::array<SpareList*, RoomClasses> lists;
    std::array<size_t, RoomClasses> made;
    SpareCount* counts;
    size_t countsMade;
    size_t countBytes;
    bool closed;
};
thread_local Spares spares{};

/// Gives the spare lists back when the thread ends.
struct SparesCleanup {
    ~SparesCleanup() {
        for (SpareList*& lists : spares.lists) {
            while (lists) delete std::exchange(lists, lists->next);
        }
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
        SpareList*& lists = spares.lists[RoomClassWithin(list->capacity())];
        list->next = std::exchange(lists, list);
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
        if (spares.closed || bytes != spares.countBytes) {
            return static_cast<T*>(::operator new(std::max(bytes, sizeof(SpareCount))));
        }
        if (!spares.counts) {
            const size_t more = std::max<size_t>(1, spares.countsMade / 2);
            for (size_t i = 0; i < more; ++i) spares.counts = new (::operator new(bytes)) SpareCount{spares.counts};
            spares.countsMade += more;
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

/// An empty list with room for at least `room` listeners.
std::shared_ptr<ListenerList> TakeList(size_t room) {
    static_cast<void>(&sparesCleanup);  // makes sure it runs at the thread's end
    const int roomClass = RoomClassFor(room);
    SpareList* list;
    SpareList*& lists = spares.lists[roomClass];
    if (spares.closed) {
        list = new SpareList;
        list->reserve(std::max(room, FirstRoom << roomClass));
    } else {
        if (!lists) {
            const size_t more = std::max<size_t>(1, spares.made[roomClass] / 2);
            for (size_t i = 0; i < more; ++i) {
                auto* spare = new SpareList;
                spare->reserve(FirstRoom << roomClass);
                spare->next = std::exchange(lists, spare);
            }
            spares.made[roomClass] += more;
        }
        list = std::exchange(lists, lists->next);
        list->next = nullptr;
        list->reserve(room);
    }
    return std::shared_ptr<ListenerList>(list, Recycle{}, CountAllocator<SpareList>{});
}

bool IsDead(const ErasedDelegate& listener) { return !listener.IsAlive(); }

}  // namespace

EventBase::~EventBase() = default;

void EventBase::AddErased(ErasedDelegate listener) {
    std::vector<ErasedDelegate>& listeners = Writable();
    if (listeners.size() == listeners.capacity()) {
        // Into a larger list from the spares, rather than growing this one.
        std::shared_ptr<ListenerList> larger = TakeList(listeners.size() + 1);
        std::move(listeners.begin(), listeners.end(), std::back_inserter(*larger));
        _listeners = std::move(larger);
    }
    _listeners->push_back(std::move(listener));
}

void EventBase::RemoveErased(const ErasedDelegate& listener) {
    if (!HasListeners()) return;
    std::vector<ErasedDelegate>& listeners = Writable();
    const auto last = std::find_if(listeners.rbegin(), listeners.rend(), [&](const ErasedDelegate& other) {
        return other.owner == listener.owner && other.method == listener.method;
    });
    if (last != listeners.rend()) listeners.erase(std::next(last).base());
    if (listeners.empty()) _listeners.reset();
}

void EventBase::RemoveCopy(const ErasedDelegate& listener) {
    if (!HasListeners()) return;
    std::vector<ErasedDelegate>& listeners = Writable();
    const auto last = std::find_if(listeners.rbegin(), listeners.rend(), [&](const ErasedDelegate& other) {
        return other.invoker == listener.invoker && other.target == listener.target && other.owner == listener.owner &&
               other.method == listener.method && other.closure == listener.closure;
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
        const Random::Drawing drawing(listener.owner);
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
        _listeners = TakeList(1);
    } else if (_listeners.use_count() > 1) {
        std::shared_ptr<ListenerList> copy = TakeList(_listeners->size());
        copy->assign(_listeners->begin(), _listeners->end());
        _listeners = std::move(copy);
    }
    std::erase_if(*_listeners, IsDead);
    return *_listeners;
}

}  // namespace engine
