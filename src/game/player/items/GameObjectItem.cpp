/*
 * Registers an item type that has no settings of its own.
 */
#include "game/player/items/GameObjectItem.h"

namespace fernwick {

void GameObjectItem::Describe(Schema<GameObjectItem>& schema) { schema.NoSettings(); }

}  // namespace fernwick
