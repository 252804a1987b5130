#pragma once

#include <vector>

#include "engine/base/Delegate.h"

namespace engine {

/// The list of listeners behind every `Event`.
class EventBase {
public:
    EventBase() = default;
    EventBase(EventBase&&) = default;
    EventBase& operator=(EventBase&&) = default;
    ~EventBase();

    /// Removes every method and function that belongs to `owner`.
    void RemoveAll(const Object* owner);
    void Clear() { _listeners.reset(); }
    bool HasListeners() const { return _listeners && !_listeners->empty(); }

    void AddErased(ErasedDelegate listener);
    /// Removes the last listener that is a copy of this very one.
    void RemoveCopy(const ErasedDelegate& listener);
    std::span<const ErasedDelegate> Listeners() const;

protected:
    using Caller = void (*)(const ErasedDelegate& listener, void* arguments);

    void RemoveErased(const ErasedDelegate& listener);
    void RaiseErased(Caller caller, void* arguments) const;

private:
    std::vector<ErasedDelegate>& Writable();

    /// Shared with each raise that is under way, and copied when it changes during one.
    std::shared_ptr<std::vector<ErasedDelegate>> _listeners;
};

/// Calls its listeners in the order they were added. A raise works on the list as it was when the raise began, so a
/// listener may add, remove, raise again, or destroy the event. Destroyed listeners are dropped; an exception ends
/// only the listener that threw it.
template <class... Args>
class Event : public EventBase {
public:
    /// Takes a method of `owner`, or a function that is to be dropped with `owner`.
    template <class Owner, class Callback>
    void Add(Owner* owner, Callback callback) {
        AddErased(Delegate<Args...>(owner, std::move(callback)));
    }

    /// Adds a function that stays for as long as the event does.
    template <class Function>
    void Add(Function function) {
        AddErased(Delegate<Args...>(nullptr, std::move(function)));
    }

    /// Removes the last match, if there is one.
    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Remove(Owner* owner, Method method) { RemoveErased(Delegate<Args...>(owner, method)); }

    /// Adds the method, or removes it: for code that starts and stops listening in one place.
    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
    void SetListening(bool listening, Owner* owner, Method method) {
        if (listening) {
            Add(owner, method);
        } else {
            Remove(owner, method);
        }
    }

    void operator()(Args... arguments) const {
        if (!HasListeners()) return;
        auto call = [&](const ErasedDelegate& listener) { Delegate<Args...>::Invoke(listener, arguments...); };
        RaiseErased(
            [](const ErasedDelegate& listener, void* bound) { (*static_cast<decltype(call)*>(bound))(listener); },
            &call);
    }
};

}  // namespace engine
