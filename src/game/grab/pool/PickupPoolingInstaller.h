/*
 * Binds a pool it holds by reference, so the container gets that very pool and does not make a new
 * one.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/grab/pool/PickupPooling.h"

namespace fernwick {

class PickupPoolingInstaller final : public Installer {
public:
    static void Describe(Schema<PickupPoolingInstaller>& schema);

private:
    void InstallBindings(Container& services) override { services.Bind(_pooling); }

    Ref<PickupPooling> _pooling;
};

}  // namespace fernwick
