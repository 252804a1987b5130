/*
 * Declares the installer that shares one cockroach logic, required in its schema, with the
 * services of its container.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/messes/cockroaches/CockroachesLogic.h"

namespace fernwick {

class CockroachesLogicInstaller final : public Installer {
public:
    static void Describe(Schema<CockroachesLogicInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<CockroachesLogic> _cockroachesLogic;
};

}  // namespace fernwick
