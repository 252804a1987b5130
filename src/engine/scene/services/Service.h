#pragma once

#include "engine/base/Event.h"
#include "engine/base/Log.h"
#include "engine/scene/routines/RoutineHost.h"
#include "engine/scene/services/Container.h"

namespace engine {

/// A plain object that a container makes and owns; see `Container::BindNew`. Each hook is optional.
class Service : public RoutineHost {
protected:
    friend class Container;

    /// Those services may not have been injected themselves yet.
    virtual void Inject(Container&) {}
    /// Runs once the scene's components are awake and enabled, before any of them starts.
    virtual void Initialize() {}
    /// Runs every frame after the components' `Update`, in the project's and the scene's container.
    virtual void Tick() {}
    /// Runs when the scene's components are disabled but still there, in reverse order of binding.
    virtual void Dispose() {}
};

}  // namespace engine
