#pragma once

#include <cstring>

#include "engine/base/Delegate.h"

namespace engine {

/// A method of `owner` that is called with `argument` in place of the arguments that it is raised with: what a
/// function holding the two would do, without the new memory for the function. Like any method it is dropped with its
/// owner and removed by its owner and method. The argument is kept by its address, so it must outlive the delegate, as
/// an object outlives the listeners of its own events.
template <class... Args, class Owner, class Argument>
Delegate<Args...> BindArgument(Owner& owner, void (Owner::*method)(Ref<Argument>), Argument& argument) {
    static_assert(std::is_base_of_v<Object, Owner>, "The owner is found again through its handle");
    Delegate<Args...> bound;
    bound.owner = HandleOf(&owner);
    bound.target = &argument;
    static_assert(sizeof method == sizeof bound.method);
    std::memcpy(bound.method.data(), &method, sizeof method);
    bound.SetInvoker([](const ErasedDelegate& self, Args...) {
        void (Owner::*stored)(Ref<Argument>);
        std::memcpy(&stored, self.method.data(), sizeof stored);
        (static_cast<Owner*>(self.owner.Get())->*stored)(Ref<Argument>(static_cast<Argument*>(self.target)));
    });
    return bound;
}

}  // namespace engine
