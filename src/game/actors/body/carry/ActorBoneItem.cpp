/*
 * Presents a bone to the player's item handling by pointing to its hover and grab components.
 */
#include "game/actors/body/carry/ActorBoneItem.h"

#include "game/actors/body/carry/ActorBoneHoverable.h"
#include "game/actors/body/carry/ActorBonePickableAdapter.h"

namespace fernwick {

void ActorBoneItem::Describe(Schema<ActorBoneItem>& schema) {
    schema.Field("boneAdapter", &ActorBoneItem::_boneAdapter).Field("boneHoverable", &ActorBoneItem::_boneHoverable);
}

void ActorBoneItem::Awake() {
    if (!_boneAdapter) _boneAdapter = GetComponent<ActorBonePickableAdapter>();
    if (!_boneHoverable) _boneHoverable = GetComponent<ActorBoneHoverable>();
}

// Asked afresh each time, since the adapter's answer changes with knockout, carrying and the hand.
bool ActorBoneItem::Available() const { return _boneAdapter && _boneAdapter->Enabled(); }

Ref<IHoverable> ActorBoneItem::Hoverable() const { return _boneHoverable; }

// Handed out even while Available is false, so ask that first.
Ref<IInteractable> ActorBoneItem::Interactable() const { return _boneAdapter; }

}  // namespace fernwick
