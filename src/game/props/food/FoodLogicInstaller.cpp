/*
 * Binds the FoodLogic component under the name "foodLogic" through the shared components
 * installer.
 */
#include "engine/scene/services/Installer.h"
#include "game/props/food/FoodLogic.h"

namespace fernwick {

class FoodLogicInstaller final : public ComponentsInstaller<FoodLogicInstaller, Binds<"foodLogic", FoodLogic>> {};

}  // namespace fernwick
