#pragma once

#include "game/player/items/ItemBase.h"

namespace fernwick {

/// An item that is available whenever its object is active: a button, a lever, a fixture.
class GameObjectItem final : public ItemBase {
public:
    static void Describe(Schema<GameObjectItem>& schema);

    bool Available() const override { return Owner().IsActive(); }
};

}  // namespace fernwick
