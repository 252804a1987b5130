#pragma once

#include "game/player/adapters/SwingAdapter.h"

namespace fernwick {

class ItemFinderService;

/// Works on whatever takes a hammer, and hits everything else.
class HammerAdapter final : public SwingAdapter {
public:
    static void Describe(Schema<HammerAdapter>& schema);

    void StartAttack() override;

private:
    void Inject(Container& services) override;

    Ref<ItemFinderService> _itemFinderService;
};

}  // namespace fernwick
