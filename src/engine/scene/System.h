#pragma once

#include "engine/scene/routines/RoutineHost.h"

namespace engine {

/// A service of which each engine has one: the physics world, the mixer. It is made on first use, usually adds its
/// steps to the `FrameLoop` in its constructor, and is destroyed after every scene object, the youngest first.
class System : public RoutineHost {};

namespace detail {
/// Makes the system and keeps `*slot` pointing at it for as long as it lives.
void CreateSystem(System** slot, System* (*create)());

template <class T>
inline System* systemInstance = nullptr;
}  // namespace detail

template <class T>
T& GetSystem() {
    System*& slot = detail::systemInstance<T>;
    if (!slot) [[unlikely]]
        detail::CreateSystem(&slot, []() -> System* { return new T(); });
    return static_cast<T&>(*slot);
}

/// Null unless something has already used it.
template <class T>
T* FindSystem() {
    return static_cast<T*>(detail::systemInstance<T>);
}

}  // namespace engine
