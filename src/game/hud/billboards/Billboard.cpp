/*
 * Adds a canvas check to the base billboard; an object without one is warned about, yet still
 * turns.
 */
#include "game/hud/billboards/Billboard.h"

#include "engine/ui/Canvas.h"

namespace fernwick {

void Billboard::Describe(Schema<Billboard>& schema) { schema.Extends<BasicBillboard>(); }

void Billboard::Awake() {
    BasicBillboard::Awake();
    if (!GetComponent<Canvas>()) Log::Warning("{} has no canvas to turn", Owner().Path());
}

}  // namespace fernwick
