#pragma once

#include <array>
#include <cstring>
#include <memory>

#include "engine/base/Ref.h"

namespace engine {

/// The part of a `Delegate` that does not depend on its arguments.
struct ErasedDelegate {
    using Invoker = void (*)();

    Invoker invoker = nullptr;
    void* target = nullptr;
    ObjectHandle owner;                 ///< Empty for a function that nobody owns.
    std::array<uintptr_t, 2> method{};  ///< The bytes of a pointer to member.
    std::shared_ptr<void> closure;

    /// False when it is empty or its owner is destroyed.
    bool IsAlive() const { return invoker && (owner.id == 0 || owner.IsAlive()); }
};

/// A method of an object, or a function that belongs to one. Binding a method allocates nothing.
/// Either may leave out all of the arguments.
template <class... Args>
class Delegate : public ErasedDelegate {
public:
    Delegate() = default;

    template <class Target, class Method>
    requires std::is_member_function_pointer_v<Method> Delegate(Target* object, Method member) {
        owner = HandleOf(object);
        Bind(object, member);
    }

    /// A method of an object that is shared rather than part of the scene, which the delegate keeps alive. This too
    /// allocates nothing.
    template <class Target, class Method>
    requires std::is_member_function_pointer_v<Method> Delegate(std::shared_ptr<Target> object, Method member) {
        Bind(object.get(), member);
        closure = std::move(object);
    }

    /// With a null `object` the function lives for ever.
    template <class Function>
    requires(!std::is_member_function_pointer_v<Function>) Delegate(const Object* object, Function function) {
        owner = HandleOf(object);
        closure = std::shared_ptr<void>(
            new Function(std::move(function)), +[](void* stored) { delete static_cast<Function*>(stored); });
        SetInvoker([](const ErasedDelegate& self, Args... arguments) {
            if constexpr (std::is_invocable_v<Function, Args&...>) {
                (*static_cast<Function*>(self.closure.get()))(arguments...);
            } else {
                (*static_cast<Function*>(self.closure.get()))();
            }
        });
    }

    /// The caller has checked `IsAlive`.
    void operator()(Args... arguments) const { Invoke(*this, arguments...); }

    static void Invoke(const ErasedDelegate& erased, Args... arguments) {
        reinterpret_cast<TypedInvoker>(erased.invoker)(erased, arguments...);
    }

    using TypedInvoker = void (*)(const ErasedDelegate&, Args...);
    void SetInvoker(TypedInvoker typed) { invoker = reinterpret_cast<Invoker>(typed); }

private:
    template <class Target, class Method>
    void Bind(Target* object, Method member) {
        target = object;
        static_assert(sizeof member == sizeof method);
        std::memcpy(method.data(), &member, sizeof member);
        SetInvoker([](const ErasedDelegate& self, Args... arguments) {
            Method stored;
            std::memcpy(&stored, self.method.data(), sizeof stored);
            if constexpr (std::is_invocable_v<Method, Target*, Args&...>) {
                (static_cast<Target*>(self.target)->*stored)(arguments...);
            } else {
                (static_cast<Target*>(self.target)->*stored)();
            }
        });
    }
};

}  // namespace engine
