#pragma once

#include "game/grab/reporters/ItemUseReporter.h"

namespace fernwick {

class GuitarAdapter;

/// Tells quests of every strum of its guitar.
class GuitarUseReporter final : public ItemUseReporter {
public:
    static void Describe(Schema<GuitarUseReporter>& schema);

private:
    void Subscribe() override;
    void Unsubscribe() override;

    Ref<GuitarAdapter> guitarAdapter;
};

}  // namespace fernwick
