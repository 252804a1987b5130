#pragma once

#include "engine/jobs/JobHandle.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {

/// Builds the scene's navigation mesh from its scenery: the solid colliders that have no body. One to a scene.
/// The work begins on a worker as the scene starts, and whoever first needs the mesh waits for the rest of it. A scene
/// loaded again with the same scenery walks on the mesh built for it before.
class NavigationSurface final : public Component {
public:
    static void Describe(Schema<NavigationSurface>& schema);

    /// Starts again from the scenery as it is now.
    void Rebuild();
    /// Null if it could not be built; the reason has been logged.
    const NavMesh* GetMesh();

private:
    void Awake() override;
    void Start() override;

    NavMeshSettings _settings;
    LayerMask _layers = LayerMask::Everything;

    JobHandle _build;
    /// Shared with the job, which may outlive this component, and with the navigation system.
    std::shared_ptr<std::optional<NavMesh>> _mesh;
};

}  // namespace engine
