/*
 * Passes the player's gaze on to the bone's adapter, which shows or hides the outline.
 */
#include "game/actors/body/carry/ActorBoneHoverable.h"

#include "game/actors/body/carry/ActorBonePickableAdapter.h"

namespace fernwick {

void ActorBoneHoverable::Describe(Schema<ActorBoneHoverable>& schema) {
    schema.Field("boneAdapter", &ActorBoneHoverable::_boneAdapter);
}

void ActorBoneHoverable::Awake() {
    // An adapter set in the settings is kept; both hover calls rely on one being found.
    if (!_boneAdapter) _boneAdapter = GetComponent<ActorBonePickableAdapter>();
}

void ActorBoneHoverable::OnHoverEnter() { _boneAdapter->OnHover(); }

void ActorBoneHoverable::OnHoverExit() { _boneAdapter->OnDehover(); }

}  // namespace fernwick
