/*
 * Declares an installer that holds a reference to one `HintTargeter` and is handed the service
 * container in `InstallBindings`.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/core/Game.h"

namespace fernwick {

class HintTargeter;

class HintTargeterInstaller final : public Installer {
public:
    static void Describe(Schema<HintTargeterInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<HintTargeter> _hintTargeter;
};

}  // namespace fernwick
