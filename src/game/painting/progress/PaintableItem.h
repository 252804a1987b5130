#pragma once

#include "game/painting/progress/PaintableContainer.h"
#include "game/player/items/ItemBase.h"

namespace fernwick {

/// A surface that can be looked at and worked on until it is done.
class PaintableItem final : public ItemBase {
public:
    static void Describe(Schema<PaintableItem>& schema);

    bool Available() const override { return !_paintableContainer->IsPainted(); }

private:
    Ref<PaintableContainer> _paintableContainer;
};

}  // namespace fernwick
