/*
 * Declares an installer that holds references to the `MoneySystem` and the `MoneyCounter` and is
 * handed the service container in `InstallBindings`.
 */
#pragma once

#include "engine/scene/services/Installer.h"
#include "game/hud/money/MoneyCounter.h"

namespace fernwick {

class MoneySystemInstaller final : public Installer {
public:
    static void Describe(Schema<MoneySystemInstaller>& schema);

private:
    void InstallBindings(Container& services) override;

    Ref<MoneySystem> _moneySystem;
    Ref<MoneyCounter> _moneyCounter;
};

}  // namespace fernwick
