#pragma once

#include "engine/navigation/NavMeshSource.h"
#include "engine/scene/Component.h"

namespace engine {

/// An upright box that walkers keep out of, or cross only reluctantly. It counts as it is when the mesh is built.
class NavigationZone final : public Component {
public:
    static void Describe(Schema<NavigationZone>& schema);

    NavMeshZone InWorld() const;

private:
    Vec3 _size{1, 2, 1};  ///< Metres, centred on the object. It must reach down through the floor.
    bool _blocked = false;
    unsigned _penalty = 3;  ///< Metres of detour that a walker accepts to save one metre in here.
};

}  // namespace engine
