#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

/// The box within which a pickup counts as still in the club.
class RespawnArea final : public Installer {
public:
    static void Describe(Schema<RespawnArea>& schema);

    /// The last global one; empty when there is none.
    static Ref<RespawnArea> Instance(Container& services);

    bool Contains(Vec3 point) const { return _box->WorldBounds().Contains(point); }

private:
    void InstallBindings(Container& services) override;

    Ref<BoxCollider> _box;
    bool _initAsGlobalArea = false;  ///< It serves every pickup that names no area.
};

}  // namespace fernwick
