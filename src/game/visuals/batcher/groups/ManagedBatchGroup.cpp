/*
 * Sorts the elements handed to it into an active and a sleeping list, and passes the active ones
 * to the base group for merging. Adding an element files it at once, and its events then move it
 * between the lists for as long as the group is subscribed to it. Both paths end in the same two
 * handlers, which unlist the element before they list it, so it is never listed twice.
 */
#include "game/visuals/batcher/groups/ManagedBatchGroup.h"

namespace fernwick {

void ManagedBatchGroup::Describe(Schema<ManagedBatchGroup>& schema) {
    schema.Extends<BatchGroup>().Field("groupMaterial", &ManagedBatchGroup::_groupMaterial);
}

void ManagedBatchGroup::SubscribeToBatchElement(IBatchBehaviour& element) {
    ManagedBatchElement& managed = Checked(element);
    managed.OnWakeUp.Add(this, &ManagedBatchGroup::OnBatchElementWakeUp);
    managed.OnSleep.Add(this, &ManagedBatchGroup::OnBatchElementSleep);
}

void ManagedBatchGroup::UnsubscribeFromBatchElement(IBatchBehaviour& element) {
    ManagedBatchElement& managed = Checked(element);
    managed.OnWakeUp.Remove(this, &ManagedBatchGroup::OnBatchElementWakeUp);
    managed.OnSleep.Remove(this, &ManagedBatchGroup::OnBatchElementSleep);
}

void ManagedBatchGroup::AddElementToGroup(IBatchBehaviour& element) {
    ManagedBatchElement& managed = Checked(element);
    // Goes by whether the object is active and admitted, not by the sleep flag.
    if (managed.Owner().IsActive() && Admits(managed)) {
        OnBatchElementWakeUp(managed);
    } else {
        OnBatchElementSleep(managed);
    }
}

void ManagedBatchGroup::RemoveElementFromGroup(IBatchBehaviour& element) {
    ManagedBatchElement& managed = Checked(element);
    // The subscription is separate: an element still subscribed to would be listed again at its
    // next wake.
    Unlist(managed);
    RemoveObjectFromGroup(managed);
}

void ManagedBatchGroup::OnElementBatchAddRejected(BatchableBehaviour& element) { Unlist(element); }

// The four public calls that take an element pass through here first, so one of the wrong kind
// throws before a list or an event is touched.
ManagedBatchElement& ManagedBatchGroup::Checked(IBatchBehaviour& element) const {
    auto* managed = dynamic_cast<ManagedBatchElement*>(&element);
    if (managed && Takes(*managed)) return *managed;
    throw std::logic_error(fmt::format("Invalid batch behaviour type trying to pass in {}", Type()->Name()));
}

void ManagedBatchGroup::OnBatchElementWakeUp(ManagedBatchElement& element) {
    // An element that is refused for now is filed as sleeping, though its own flag still says
    // awake.
    if (!Admits(element)) return OnBatchElementSleep(element);
    Unlist(element);
    // Listed before it is added, so that a rejection during the add finds it in the list and takes
    // it off again.
    _activeBatchElements.push_back(element);
    AddObjectToGroup(element);
}

void ManagedBatchGroup::OnBatchElementSleep(ManagedBatchElement& element) {
    Unlist(element);
    _sleepingBatchElements.push_back(element);
    RemoveObjectFromGroup(element);
}

// An agent that is destroyed never leaves its area, so its elements are cleared away here.
void ManagedBatchGroup::Unlist(const BatchableBehaviour& element) {
    const auto goes = [&](const BatchableBehaviour* listed) { return !listed || listed == &element; };
    std::erase_if(_activeBatchElements, goes);
    std::erase_if(_sleepingBatchElements, goes);
}

}  // namespace fernwick
