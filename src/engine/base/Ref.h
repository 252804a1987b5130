#pragma once

#include <compare>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Object.h"

namespace engine {

/// Thrown by the use of a `Ref` that is empty or whose object is destroyed.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    [[noreturn]] static void Throw(const std::type_info& pointerType, bool wasSet);
};

namespace detail {
/// `cast(address)`, a `dynamic_cast` from a `From` at `address` whose object is of class `type`: worked out once per
/// thread for each such class and pair of types, since it is the same step for every object of the class, and the
/// search through a class's bases that it takes is dear for an interface.
void* CastByClass(void* address, const std::type_info& type, const std::type_info& from, const std::type_info& to,
                  void* (*cast)(void*));
}  // namespace detail

/// The handle of an object, also when it is known only by an interface.
template <class T>
ObjectHandle HandleOf(const T* pointer) {
    const Object* object;
    if constexpr (std::is_base_of_v<Object, T>) {
        object = pointer;
    } else {
        using Bare = std::remove_const_t<T>;
        object = pointer
                     ? static_cast<const Object*>(detail::CastByClass(
                           const_cast<Bare*>(pointer), typeid(*pointer), typeid(Bare), typeid(Object),
                           [](void* address) -> void* { return dynamic_cast<Object*>(static_cast<Bare*>(address)); }))
                     : nullptr;
        if (pointer && !object) throw std::logic_error("A reference needs a target that derives from Object");
    }
    return object ? object->Handle() : ObjectHandle{};
}

/// The object as a class or interface, or null when it is none.
template <class T>
T* Cast(Object* object) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Object, T>) {
        return object && typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
    } else {
        using Bare = std::remove_const_t<T>;
        if (!object) return nullptr;
        return static_cast<T*>(detail::CastByClass(
            object, typeid(*object), typeid(Object), typeid(Bare),
            [](void* address) -> void* { return dynamic_cast<Bare*>(static_cast<Object*>(address)); }));
    }
}

/// A weak pointer to an `Object`, by its class or by one of its interfaces. It reads as null once the object is
/// destroyed, and using it then throws. References compare, order and hash by the object that they were made from,
/// dead or alive, so they are safe as keys. A member of this type needs only a forward declaration of `T`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : _pointer(pointer), _handle(HandleOf(pointer)) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _pointer(other.Get()), _handle(other.Handle()) {}

    T* Get() const { return _handle.IsAlive() ? _pointer : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!_handle.IsAlive()) [[unlikely]]
            MissingReference::Throw(typeid(T*), _handle.id != 0);
        return *_pointer;
    }

    /// The same object as another class or interface; null when it is none.
    template <class U>
    Ref<U> As() const {
        return Cast<U>(_handle.Get());
    }

    ObjectHandle Handle() const { return _handle; }

    bool operator==(std::nullptr_t) const { return !_handle.IsAlive(); }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return _handle == other.Handle();
    }
    template <class U>
    bool operator==(U* other) const {
        return other ? _handle == HandleOf(other) : !_handle.IsAlive();
    }
    std::strong_ordering operator<=>(const Ref& other) const { return _handle.id <=> other._handle.id; }

private:
    T* _pointer = nullptr;
    ObjectHandle _handle;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& reference) const { return static_cast<size_t>(reference.Handle().id); }
};
