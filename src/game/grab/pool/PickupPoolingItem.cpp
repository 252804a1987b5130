/*
 * Resets a pooled pickup when it is switched on and sees it off when it is done with. A return
 * waits for the body to settle, shrinks the pickup and switches the object off. The next
 * activation undoes the scale, the grab lock and the in-use flag this leaves behind.
 */
#include "game/grab/pool/PickupPoolingItem.h"

#include "game/grab/pool/PickupPooling.h"
#include "game/grab/sockets/Socketable.h"

namespace fernwick {

namespace {
// Seconds. With a duration of zero the shrink loop would not run at all; this makes it take at
// least one step.
constexpr float ShortestShrink = 0.0001f;
// Compared with a squared length, so an original scale shorter than 0.01 is not restored.
constexpr float SmallestScaleSquared = 0.0001f;
}  // namespace

void PickupPoolingItem::Describe(Schema<PickupPoolingItem>& schema) {
    using Self = PickupPoolingItem;
    schema.Extends<PoolingItemBase>()
        .Field("pickup", &Self::_pickup)
        .Field("socketable", &Self::_socketable)
        .Field("canForceReuse", &Self::_canForceReuse)
        .Field("forceReuseEveryTime", &Self::_forceReuseEveryTime)
        .Field("vanishWhenLetGo", &Self::_vanishWhenLetGo)
        .Field("settleVelocityThreshold", &Self::_settleVelocityThreshold)
        .Field("settleHoldTime", &Self::_settleHoldTime)
        .Field("settleTimeout", &Self::_settleTimeout)
        .Field("shrinkDuration", &Self::_shrinkDuration)
        .Field("shrinkEase", &Self::_shrinkEase);
}

void PickupPoolingItem::Inject(Container& services) { services.Fill(_pooling); }
KeyedPool* PickupPoolingItem::Pooling() const { return _pooling; }
Ref<Socketable> PickupPoolingItem::GetSocketable() const { return _socketable; }

void PickupPoolingItem::SearchComponents() {
    TryBufferComponent(_pickup, false);
    TryBufferComponent(_socketable, false);
    // Not at the start: by then the first taker of a new item may have scaled it to nothing, to grow it in.
    if (_pickup) _originalScale = _pickup->Owner().LocalScale();
}

void PickupPoolingItem::OnActivate() {
    // Comes first, or a shrink still running from the last use would go on scaling the item down.
    _vanish.Stop();
    if (!_pickup) return;
    if (LengthSquared(_originalScale) > SmallestScaleSquared) _pickup->Owner().SetLocalScale(_originalScale);
    _pickup->SetIsGrabbable(true);
    _isInUse = false;
    if (const Ref<RigidBody> body = _pickup->RigidbodyRoot()) body->Stop();
}

void PickupPoolingItem::ReleaseFromHolder() {
    if (_heldByModule) _heldByModule->ForceReleaseItem(*this);
}

// Reuse every time skips the checks on hand, socket, use and influencer, but does nothing when
// reuse is forbidden altogether.
bool PickupPoolingItem::CanForceReuse() const {
    if (!_canForceReuse) return false;
    if (_forceReuseEveryTime) return true;
    const bool held = _pickup && (_pickup->CheckIsGrabbed() || _pickup->IsInHand());
    const bool seated = _socketable && _socketable->IsAttached();
    return !held && !seated && !_isInUse && Influencer() == NoInfluencer;
}

void PickupPoolingItem::BeginVanishReturn() {
    // A second call while it is vanishing changes nothing.
    if (!IsPoolInstantiated() || !_pickup || _vanish.IsRunning() || !Owner().IsActive()) return;
    // Together with the grab lock, this keeps the item from being taken while it settles and
    // shrinks.
    _isInUse = true;
    _pickup->SetIsGrabbable(false);
    _vanish = StartRoutine(VanishRoutine());
}

Routine PickupPoolingItem::VanishRoutine() {
    co_await SettleRoutine();
    const Vec3 scale = _pickup->Owner().LocalScale();
    const float duration = Max(_shrinkDuration, ShortestShrink);
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += Time::DeltaTime();
        // The curve gives the share that is gone: at 0.25, three quarters of the starting scale
        // are left.
        _pickup->Owner().SetLocalScale(scale * (1 - Clamp01(_shrinkEase.Evaluate(Clamp01(elapsed / duration)))));
        co_await NextFrame();
    }
    Owner().SetActive(false);
}

Routine PickupPoolingItem::SettleRoutine() {
    const Ref<RigidBody> body = _pickup->RigidbodyRoot();
    bool hasMoved = false;
    float stillTime = 0;
    // A timeout of zero skips the wait, and the shrink begins at once.
    for (float waited = 0; waited < _settleTimeout; waited += Time::DeltaTime()) {
        if (!body || body->IsKinematic() || body->IsSleeping()) break;
        if (Length(body->Velocity()) >= _settleVelocityThreshold) {
            // Stillness counts only after movement, so an item let go at rest has time to start
            // falling. One that never moves waits for sleep or the timeout.
            hasMoved = true;
            stillTime = 0;
        } else if (hasMoved) {
            stillTime += Time::DeltaTime();
            if (stillTime >= _settleHoldTime) break;
        }
        co_await NextFrame();
    }
}

}  // namespace fernwick
