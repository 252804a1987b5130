#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// A component that binds services in its object's container. All installers that are loaded together run, in
/// hierarchy order, before anything is injected.
class Installer : public Component {
protected:
    friend class World;

    virtual void InstallBindings(Container& services) = 0;
};

}  // namespace engine
