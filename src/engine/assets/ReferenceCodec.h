/*
 * Teaches Codec to read and copy references and events. Reading asks the current ReferenceScope
 * what a path or binding means, so a scope must be alive on this thread; copying asks the CloneMap
 * and needs none. The event codec only adds the argument types and leaves the work to the
 * functions in `detail`.
 */
#pragma once

#include "engine/assets/Codec.h"
#include "engine/assets/ReferenceScope.h"
#include "engine/base/Event.h"

namespace engine {

/// A path to an object, from the one whose setting this is.
template <class T>
struct Codec<Ref<T>> {
    static void Read(const Data& data, Ref<T>& reference) {
        if (data.IsNull()) {
            reference = nullptr;
            return;
        }
        // Must capture nothing, because the scope takes the filter as a plain function pointer.
        const auto accepts = [](Object& candidate) { return Cast<T>(&candidate) != nullptr; };
        reference = Cast<T>(ReferenceScope::Require(data).Resolve(data, typeid(T), accepts));
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& clones) {
        // A reference to something that was not cloned keeps pointing at the original.
        to = Cast<T>(clones.CopyOf(from.Handle().Get()));
    }
};

namespace detail {
void ReadBindings(const Data& data, EventBase& event, const std::type_info* offered, ErasedDelegate::Invoker invoker);
void CopyBindings(const EventBase& from, EventBase& to, const CloneMap& clones, ErasedDelegate::Invoker invoker);
void CallBinding(const ErasedDelegate& binding, const void* argument);
}  // namespace detail

/// One binding or a list of them: "Path:Type.Method", or {"call": "Path:Type.Method", "with": argument}.
template <class... Args>
struct Codec<Event<Args...>> {
    static void Read(const Data& data, Event<Args...>& event) {
        // The trailing null keeps the array from being empty for an event without arguments. With
        // two or more arguments no type is offered.
        const std::type_info* types[] = {&typeid(Args)..., nullptr};
        detail::ReadBindings(data, event, sizeof...(Args) == 1 ? types[0] : nullptr, Invoker());
    }
    static void Copy(const Event<Args...>& from, Event<Args...>& to, const CloneMap& clones) {
        detail::CopyBindings(from, to, clones, Invoker());
    }

private:
    static void Invoke(const ErasedDelegate& binding, Args... arguments) {
        // These are the addresses of this call's own parameters, so a binding must not keep the
        // pointer after it returns.
        const void* addresses[] = {std::addressof(arguments)..., nullptr};
        detail::CallBinding(binding, addresses[0]);
    }
    // Also the mark by which CopyBindings tells listeners that came from content from those that
    // code added.
    static ErasedDelegate::Invoker Invoker() { return reinterpret_cast<ErasedDelegate::Invoker>(&Invoke); }
};

}  // namespace engine
