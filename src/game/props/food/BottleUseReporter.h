#pragma once

#include "game/grab/reporters/ItemUseReporter.h"

namespace fernwick {

class BottleAdapter;

/// Tells quests of every swig from its bottle.
class BottleUseReporter final : public ItemUseReporter {
public:
    static void Describe(Schema<BottleUseReporter>& schema);

private:
    void Subscribe() override;
    void Unsubscribe() override;

    Ref<BottleAdapter> _bottleUseAdapter;
};

}  // namespace fernwick
