#include "engine/base/Event.h"

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"

namespace engine {

EventBase::~EventBase() = default;

void EventBase::AddErased(ErasedDelegate listener) { Writable().push_back(std::move(listener)); }

void EventBase::RemoveErased(const ErasedDelegate& listener) {
    if (!HasListeners()) return;
    std::vector<ErasedDelegate>& listeners = Writable();
    const auto last = std::find_if(listeners.rbegin(), listeners.rend(), [&](const ErasedDelegate& other) {
        return other.owner == listener.owner && other.method == listener.method;
    });
    if (last != listeners.rend()) listeners.erase(std::next(last).base());
}

void EventBase::RemoveAll(const Object* owner) {
    if (!HasListeners()) return;
    std::erase_if(Writable(), [&](const ErasedDelegate& listener) { return listener.owner == HandleOf(owner); });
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
        _listeners = std::make_shared<std::vector<ErasedDelegate>>();
    } else if (_listeners.use_count() > 1) {
        _listeners = std::make_shared<std::vector<ErasedDelegate>>(*_listeners);
    }
    std::erase_if(*_listeners, [](const ErasedDelegate& listener) { return !listener.IsAlive(); });
    return *_listeners;
}

}  // namespace engine
