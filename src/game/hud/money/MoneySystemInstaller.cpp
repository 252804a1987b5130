/*
 * Names two bindings, `MoneySystem` as "moneySystem" and `MoneyCounter` as "moneyCounter", and
 * leaves the rest to `ComponentsInstaller`.
 */
#include "engine/scene/services/Installer.h"
#include "game/hud/money/MoneyCounter.h"
#include "game/progress/money/MoneySystem.h"

namespace fernwick {

class MoneySystemInstaller final : public ComponentsInstaller<MoneySystemInstaller, Binds<"moneySystem", MoneySystem>,
                                                              Binds<"moneyCounter", MoneyCounter>> {};

}  // namespace fernwick
