#pragma once

#include "game/grab/reporters/ItemUseReporter.h"

namespace fernwick {

class Food;

/// Tells quests of each time its food is eaten.
class FoodUseReporter final : public ItemUseReporter {
public:
    static void Describe(Schema<FoodUseReporter>& schema);

private:
    void Subscribe() override;
    void Unsubscribe() override;

    Ref<Food> _food;
};

}  // namespace fernwick
