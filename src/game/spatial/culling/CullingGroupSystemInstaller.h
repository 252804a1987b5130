/*
 * Declares an installer that offers a scene's culling system as a service, from which each
 * `CullingGroupElement` fills its reference.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/spatial/culling/CullingGroupSystem.h"

namespace fernwick {

class CullingGroupSystemInstaller final : public Installer {
public:
    static void Describe(Schema<CullingGroupSystemInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    // Required by the schema, and used without a test.
    Ref<CullingGroupSystem> _cullingGroupSystem;
};

}  // namespace fernwick
