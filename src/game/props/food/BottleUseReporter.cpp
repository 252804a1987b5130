/*
 * Passes the bottle's OnUsed event on to the base reporter's NotifyUsed. The event comes when the
 * bottle is emptied, so separate presses are not reported.
 */
#include "game/props/food/BottleUseReporter.h"

#include "game/props/food/BottleAdapter.h"

namespace fernwick {

void BottleUseReporter::Describe(Schema<BottleUseReporter>& schema) {
    schema.Extends<ItemUseReporter>().Required("bottleUseAdapter", &BottleUseReporter::_bottleUseAdapter);
}

void BottleUseReporter::Subscribe() { _bottleUseAdapter->OnUsed.Add(this, &BottleUseReporter::NotifyUsed); }

void BottleUseReporter::Unsubscribe() {
    if (_bottleUseAdapter) _bottleUseAdapter->OnUsed.Remove(this, &BottleUseReporter::NotifyUsed);
}

}  // namespace fernwick
