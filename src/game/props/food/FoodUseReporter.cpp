/*
 * Forwards the food's OnEaten event to the base reporter's NotifyUsed. Food that bursts does not
 * raise it, so it goes unreported.
 */
#include "game/props/food/FoodUseReporter.h"

#include "game/props/food/Food.h"

namespace fernwick {

void FoodUseReporter::Describe(Schema<FoodUseReporter>& schema) {
    schema.Extends<ItemUseReporter>().Required("food", &FoodUseReporter::_food);
}

void FoodUseReporter::Subscribe() { _food->OnEaten.Add(this, &FoodUseReporter::NotifyUsed); }

void FoodUseReporter::Unsubscribe() {
    if (_food) _food->OnEaten.Remove(this, &FoodUseReporter::NotifyUsed);
}

}  // namespace fernwick
