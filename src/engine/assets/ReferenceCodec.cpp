/*
 * Holds the parts of the event codec that do not depend on the argument types: reading listeners
 * from content, carrying them over to a clone and calling them.
 */
#include "engine/assets/ReferenceCodec.h"

namespace engine::detail {

void ReadBindings(const Data& data, EventBase& event, const std::type_info* offered, ErasedDelegate::Invoker invoker) {
    // A single binding is read as a list of one.
    for (const Data& binding : data.IsArray() ? data.Items() : std::span(&data, 1)) {
        ErasedDelegate listener = ReferenceScope::Require(binding).Bind(binding, offered);
        listener.invoker = invoker;
        if (listener.closure) event.AddErased(std::move(listener));
    }
}

void CopyBindings(const EventBase& from, EventBase& to, const CloneMap& clones, ErasedDelegate::Invoker invoker) {
    for (ErasedDelegate listener : from.Listeners()) {
        // Listeners that code added are left behind: the clone's own components will add theirs.
        if (listener.invoker != invoker || !listener.IsAlive()) continue;
        // The listener is a copy, so the source event keeps its owner. An owner outside the cloned
        // objects stays the same.
        listener.owner = clones.CopyOf(listener.owner.Get())->Handle();
        to.AddErased(std::move(listener));
    }
}

void CallBinding(const ErasedDelegate& binding, const void* argument) {
    (*static_cast<const MethodInfo::Call*>(binding.closure.get()))(*binding.owner.Get(), argument);
}

}  // namespace engine::detail
