#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

/// A spare articulation link, for whoever needs one to join something to.
class DummyArticulation final : public Component {
public:
    static void Describe(Schema<DummyArticulation>& schema);
};

class DummyArticulationInstaller final : public Installer {
public:
    static void Describe(Schema<DummyArticulationInstaller>& schema);

private:
    void InstallBindings(Container& services) override { services.Bind(_dummyArticulation); }

    Ref<DummyArticulation> _dummyArticulation;
};

}  // namespace fernwick
