/*
 * Scales a pickup about the grip that holds it. A finished grab, or a call to Scaling or
 * SmoothScale, picks a pivot and starts the Scale routine, which resizes the root a little each
 * frame. _lastScalingPivot carries the pivot from one to the other, and _scaling holds the one
 * routine in progress.
 */
#include "game/weapons/polaroid/PickupScaler.h"

#include "game/core/utilities/TransformUtilities.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

void PickupScaler::Describe(Schema<PickupScaler>& schema) {
    using Self = PickupScaler;
    schema.Required("pickup", &Self::_pickup)
        .Required("scalingRoot", &Self::_scalingRoot)
        .Field("initialScale", &Self::_initialScale)
        .Field("grabScale", &Self::_grabScale)
        .Field("scalingRegrab", &Self::_scalingRegrab)
        .Field("scaleOnGrab", &Self::_scaleOnGrab)
        .Field("scaleOnStart", &Self::_scaleOnStart);
}

void PickupScaler::Inject(Container& services) { handsGrabber = services.TryResolve<HandsGrabber>(); }

void PickupScaler::OnEnable() {
    if (!_scaleOnGrab || !handsGrabber) return;
    handsGrabber->OnEndGrab.Add(this, &PickupScaler::OnEndGrab);
    _listening = true;
}

void PickupScaler::OnDisable() {
    _scaling.Stop();
    // Already unsubscribed if a grab came first; _listening tells the two cases apart.
    if (!std::exchange(_listening, false) || !handsGrabber) return;
    handsGrabber->OnEndGrab.Remove(this, &PickupScaler::OnEndGrab);
}

// Once for each time it is enabled: a card taken a second time keeps its size.
void PickupScaler::OnEndGrab(GripBase& grip, HandType) {
    // The event comes for whatever the hands take, so other pickups are passed over before the
    // subscription is spent.
    if (grip.GetPickup() != _pickup) return;
    if (std::exchange(_listening, false)) handsGrabber->OnEndGrab.Remove(this, &PickupScaler::OnEndGrab);
    SmoothScale(_grabScale);
}

void PickupScaler::Scaling() {
    if (_scalingRoot) _scalingRoot->SetLocalScale(Vector::One * _initialScale);
    if (_scaleOnStart) SmoothScale(_grabScale);
}

void PickupScaler::SmoothScale(float scale) {
    if (!_scalingRoot) return;
    Ref<SceneObject> pivot;
    for (const Ref<GripBase>& grip : _pickup->Grips()) {
        if (grip && (grip->IsGrabbedLeft() || grip->IsGrabbedRight())) {
            pivot = grip->Owner();
            break;
        }
    }
    // With no hand on it, the last pivot serves again, and failing that the main grip.
    if (!pivot) pivot = _lastScalingPivot;
    if (!pivot && _pickup->MainGrip()) pivot = _pickup->MainGrip()->Owner();
    _lastScalingPivot = pivot;
    _scaling.Stop();
    _scaling = StartRoutine(Scale(scale));
}

Routine PickupScaler::Scale(float to) {
    // One axis stands for all three, as the root is scaled uniformly here.
    const float from = _scalingRoot->LocalScale().x;
    const float duration = _pickup->AttachTime();
    for (float elapsed = 0;;) {
        elapsed += Time::DeltaTime();
        // An attach time of 0 would divide by zero; instead the first pass sets the final scale
        // and the check below ends the routine.
        const float value = duration > 0 ? from + (to - from) * Clamp01(elapsed / duration) : to;
        // Looked at anew each frame, because either object may go while the routine waits.
        if (!_scalingRoot || !_lastScalingPivot) co_return;
        Utilities::ScaleAround(*_scalingRoot, _lastScalingPivot.Get(), Vector::One * value);
        if (_scalingRegrab && handsGrabber) {
            for (const Ref<GripBase>& grip : _pickup->Grips())
                if (grip && grip->IsGrabbedRight()) handsGrabber->RegrabRight();
        }
        if (elapsed >= duration) co_return;
        co_await NextFrame();
    }
}

}  // namespace fernwick
