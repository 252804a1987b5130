/*
 * Combines two independent reasons for holding a plate out of a merged group into one state, and
 * announces only its changes. The setters store their reason and call Refresh, which compares the
 * result with _reportedSleeping; the group asks IsHeldOut when it admits an element.
 */
#include "game/messes/plates/DirtyPlateBatchElement.h"

namespace fernwick {

void DirtyPlateBatchElement::Describe(Schema<DirtyPlateBatchElement>& schema) { schema.Extends<ManagedBatchElement>(); }

void DirtyPlateBatchElement::SetExternalSleep(bool sleep) {
    if (sleep == _externalSleep) return;
    _externalSleep = sleep;
    Refresh();
}

void DirtyPlateBatchElement::SetDirtyBatchExclusion(bool excluded) {
    if (excluded == _dirtySleep) return;
    _dirtySleep = excluded;
    Refresh();
}

// Switched on, it is as if it had been asleep, so that it tells the groups how it stands.
void DirtyPlateBatchElement::OnEnable() {
    _reportedSleeping = true;
    Refresh();
}

void DirtyPlateBatchElement::OnDisable() {
    if (!_reportedSleeping) OnSleep(*this);
    _reportedSleeping = true;
}

void DirtyPlateBatchElement::Refresh() {
    // A reason changed while disabled is stored but not announced; OnEnable calls Refresh again
    // and catches up.
    if (!IsActiveAndEnabled()) return;
    const bool asleep = IsHeldOut();
    SetSleeping(asleep);
    if (asleep == _reportedSleeping) return;
    _reportedSleeping = asleep;
    if (asleep) {
        OnSleep(*this);
    } else {
        OnWakeUp(*this);
    }
}

void DirtyPlateBatchGroup::Describe(Schema<DirtyPlateBatchGroup>& schema) { schema.Extends<ManagedBatchGroup>(); }

bool DirtyPlateBatchGroup::Takes(const ManagedBatchElement& element) const {
    return dynamic_cast<const DirtyPlateBatchElement*>(&element) != nullptr;
}

bool DirtyPlateBatchGroup::Admits(const ManagedBatchElement& element) const {
    // The unchecked cast relies on Takes having accepted the element first.
    return !static_cast<const DirtyPlateBatchElement&>(element).IsHeldOut();
}

}  // namespace fernwick
