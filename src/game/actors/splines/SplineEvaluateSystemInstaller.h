#pragma once

#include "engine/scene/services/Installer.h"
#include "game/actors/splines/SplineEvaluateSystem.h"

namespace fernwick {

/// Makes the scene's one `SplineEvaluateSystem`, on an object of its own below the installer.
class SplineEvaluateSystemInstaller final : public Installer {
public:
    static void Describe(Schema<SplineEvaluateSystemInstaller>& schema) { schema.NoSettings(); }

private:
    void InstallBindings(Container& services) override;
};

}  // namespace fernwick
