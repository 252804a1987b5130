/*
 * Fills this component's candidate list with visible pickups when the attention module is about to
 * choose. The settings are turned into a list of kinds in `Awake` and a squared distance in
 * `Start`, and `Fill` passes both to `EyeTargets::CollectVisible`. Enabling hands `Fill` to the
 * module, and disabling takes it back, so no update of its own is needed.
 */
#include "game/actors/face/attention/PickupsAsEyeTargets.h"

#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/eyetargets/EyeTargets.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/grab/sockets/Socketable.h"

namespace fernwick {
namespace {

/// A pooled pickup counts only while it lies free: not in a socket, and able to go into one.
bool IsSocketedOrFixed(const EyeTarget& target) {
    const Ref<PickupPoolingItem> item = target.PickupPoolingItem();
    // True means left out. A target with no pooling item is kept, whereas a pooled one without a
    // `Socketable` is refused, just like one that is attached.
    if (!item) return false;
    const Ref<Socketable> socketable = item->GetSocketable();
    return !socketable || socketable->IsAttached();
}

}  // namespace

void PickupsAsEyeTargets::Describe(Schema<PickupsAsEyeTargets>& schema) {
    schema.Field("constantTargetTypes", &PickupsAsEyeTargets::_constantTargetTypes)
        .Field("dotByVector", &PickupsAsEyeTargets::_dotByVector)
        .Field("dotByForward", &PickupsAsEyeTargets::_dotByForward)
        .Field("distance", &PickupsAsEyeTargets::_distance);
}

void PickupsAsEyeTargets::Inject(Container& services) {
    services.Fill(_eyeTargets, _attentionModule, _actorBase, _animatorModule);
}

// Done before `Start` and `Fill`, which both use the indices. A later change to the mask would not
// reach them.
void PickupsAsEyeTargets::Awake() { _targetTypesArray = _constantTargetTypes.GetSetBitIndices(); }

void PickupsAsEyeTargets::Start() {
    // `CollectVisible` compares squared lengths, so the default 3 becomes 9.
    _distanceSqr = _distance * _distance;
    _selfEyeTarget = EyeTarget::FindOwn(_actorBase->Owner());
    // Made now, with room for every pickup of the club, rather than in the first look round.
    _eyeTargets->MakeRoomToCollect(_attentionModule->GetAdditionalTargets(*this), _targetTypesArray);
}

void PickupsAsEyeTargets::OnEnable() { _attentionModule->FillWhenChoosing({this, &PickupsAsEyeTargets::Fill}); }

void PickupsAsEyeTargets::OnDisable() { _attentionModule->StopFillingWhenChoosing(*this); }

// No clearing is needed, since `CollectVisible` empties the list itself. The view is taken from
// the animator's root, not from the head.
void PickupsAsEyeTargets::Fill() {
    _eyeTargets->CollectVisible(_attentionModule->GetAdditionalTargets(*this), _targetTypesArray,
                                _animatorModule->Root(), _distanceSqr, _dotByVector, _dotByForward, _selfEyeTarget,
                                &IsSocketedOrFixed);
}

}  // namespace fernwick
