/*
 * Declares the installer through which the container receives the analytics service, with a static
 * description for the schema.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class AnalyticsInstaller final : public Installer {
public:
    static void Describe(Schema<AnalyticsInstaller>& schema);

private:
    void InstallBindings(Container& services) override;
};

}  // namespace fernwick
