/*
 * Plays the animation in which an item appears in the hand. `StartGetIn` records an entry for the
 * hold point, and `AnimateGetIn` keeps the item at zero scale for half the clip, then shows it and
 * closes the entry. The hold points share one layer, one duration and one counter, so the first
 * start raises the layer and the last end lowers it. Stopping early also goes through `EndGetIn`.
 */
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/grab/pool/PickupPooling.h"

// How an actor takes what it is handed out of a pocket, on its upper body's layer.

namespace fernwick {
namespace {

using Self = PickupHoldModule;

constexpr float GetInFade = 0.2f;  ///< Seconds.
constexpr int UpperBodyLayer = 1;

}  // namespace

void PickupHoldModule::StartGetIn(PickupPoolingItem& item, SceneObject& holdPoint) {
    StopGetInAnimation(holdPoint);
    // Entered before the routine starts, since `AnimateGetIn` looks the entry up.
    _getIns.push_back({.holdPoint = &holdPoint, .item = &item, .scale = item.OriginalScale()});
    const RoutineHandle routine = StartRoutine(AnimateGetIn(&item, &holdPoint));
    if (GetIn* getIn = FindGetIn(holdPoint)) getIn->routine = routine;
}

Routine PickupHoldModule::AnimateGetIn(Ref<PickupPoolingItem> item, Ref<SceneObject> holdPoint) {
    // A second hand that joins raises the count to 2 and reuses the running clip's duration
    // without restarting it.
    if (++_getInAnimationCount == 1) {
        SetUpperBodyWeight(1);
        _animatorModule->CrossFadeInFixedTime(ActorAnimatorFields::States::GET_OUT, GetInFade, true, -1);
        _getInSharedDuration =
            _animatorModule->GetStateDuration(ActorAnimatorFields::States::GET_OUT, GetInFade, UpperBodyLayer);
    }
    if (GetIn* getIn = FindGetIn(*holdPoint)) {
        getIn->pinning = StartRoutine(UpdateItemLocalTransform(&item->Owner(), holdPoint));
        getIn->hidden = true;
    }
    // Out of sight in the pocket for the first half.
    item->Owner().SetLocalScale(Vector::Zero);
    co_await Seconds(_getInSharedDuration * 0.5f);

    if (GetIn* getIn = FindGetIn(*holdPoint)) getIn->hidden = false;
    item->Owner().SetLocalScale(item->OriginalScale());
    // `HoldPickup` skips this for an animated item, so it happens here, once the item shows.
    Sleep(*item);
    item->Owner().SetLocalPose({});
    co_await Seconds(_getInSharedDuration * 0.5f);

    item->Owner().SetLocalPose({});
    if (GetIn* getIn = FindGetIn(*holdPoint)) {
        // Cleared first, so that `EndGetIn` does not stop the routine it is called from.
        getIn->routine = {};
        EndGetIn(*getIn);
    }
}

Routine PickupHoldModule::UpdateItemLocalTransform(Ref<SceneObject> item, Ref<SceneObject> holdPoint) {
    while (holdPoint && FindGetIn(*holdPoint)) {
        co_await NextFrame();
        if (item) item->SetLocalPose({});
    }
}

Self::GetIn* PickupHoldModule::FindGetIn(const SceneObject& holdPoint) {
    for (GetIn& getIn : _getIns) {
        if (getIn.holdPoint.Get() == &holdPoint) return &getIn;
    }
    return nullptr;
}

void PickupHoldModule::EndGetIn(GetIn& getIn) {
    getIn.routine.Stop();
    getIn.pinning.Stop();
    // Stopped while still in the pocket: it must not lie about unseen.
    if (getIn.hidden && getIn.item) getIn.item->Owner().SetLocalScale(getIn.scale);
    // Copied out, since the erase destroys the entry that `getIn` refers to.
    const Ref<SceneObject> holdPoint = getIn.holdPoint;
    std::erase_if(_getIns, [&](const GetIn& g) { return g.holdPoint == holdPoint; });
    if (_getInAnimationCount >= 1 && --_getInAnimationCount == 0) SetUpperBodyWeight(0);
}

void PickupHoldModule::StopGetInAnimation(const SceneObject& holdPoint) {
    if (GetIn* getIn = FindGetIn(holdPoint)) EndGetIn(*getIn);
}

// The loop ends because `EndGetIn` erases the entry it is given; a count left over afterwards is
// cleared together with the layer.
void PickupHoldModule::StopGetInAnimation() {
    while (!_getIns.empty()) EndGetIn(_getIns.front());
    if (_getInAnimationCount > 0) SetUpperBodyWeight(0);
    _getInAnimationCount = 0;
}

void PickupHoldModule::SetUpperBodyWeight(float weight) {
    if (_animatorModule) _animatorModule->SetLayerWeight(UpperBodyLayer, weight);
}

}  // namespace fernwick
