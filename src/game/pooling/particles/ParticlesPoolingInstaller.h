/*
 * Installer for the effects pool, with a schema and a binding step around the one reference it
 * holds.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/pooling/particles/ParticlesPooling.h"

namespace fernwick {

class ParticlesPoolingInstaller final : public Installer {
public:
    static void Describe(Schema<ParticlesPoolingInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<ParticlesPooling> _pooling;
};

}  // namespace fernwick
