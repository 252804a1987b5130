#pragma once

#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"

namespace fernwick {

class PickupPoolingItem;
class ToolPickupService;

/// The copy of a tool that a shelf or a stand handed out last. Handing out the next takes this one back first, so that
/// a stand never empties the pool; but once the pool has it back it may go to somebody else, who keeps it.
class HandedOutTool {
public:
    /// `owner` hears the copy go back to the pool, and must outlive this.
    explicit HandedOutTool(Object& owner) : _owner(&owner) {}
    HandedOutTool(const HandedOutTool&) = delete;
    HandedOutTool& operator=(const HandedOutTool&) = delete;
    ~HandedOutTool() { Forget(); }

    /// A fresh copy of the kind into the hand.
    void HandOut(ToolPickupService& service, PickupTypes kind);
    void Forget();

private:
    Object* _owner;
    Ref<PickupPoolingItem> _item;
};

}  // namespace fernwick
