#pragma once

#include "engine/base/Curve.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/IPickupHolder.h"
#include "game/pooling/keyed/PooledItem.h"
#include "game/spatial/activity/IDeactivationBlocker.h"

namespace fernwick {

class PickupPooling;
class Socketable;

/// A pickup that comes and goes during play. It is as new whenever it is switched on.
class PickupPoolingItem final : public PoolingItemBase<PickupTypes>, public IDeactivationBlocker {
public:
    static void Describe(Schema<PickupPoolingItem>& schema);

    Ref<Pickup> GetPickup() const { return _pickup; }
    Ref<Socketable> GetSocketable() const;
    KeyedPool* Pooling() const override;
    Vec3 OriginalScale() const { return _originalScale; }
    /// Held by a guest, or vanishing.
    bool IsInUse() const { return _isInUse; }
    void SetIsInUse(bool inUse) { _isInUse = inUse; }
    Ref<IPickupHolder> HeldByModule() const { return _heldByModule; }
    void SetHeldByModule(Ref<IPickupHolder> holder) { _heldByModule = holder; }
    /// Makes the guest who holds it, if any, let go.
    void ReleaseFromHolder();

    /// Lets it come to rest, shrinks it away and returns it. One that was placed by hand stays.
    void BeginVanishReturn();
    /// Whether the player's hand letting go of it sends it back to its pool; trash stays where it falls.
    bool VanishesWhenLetGo() const { return _vanishWhenLetGo; }
    bool IsVanishing() const { return _vanish.IsRunning(); }

    bool CanForceReuse() const override;
    bool IsCanBeDeactivated() const override { return !_pickup || !_pickup->CheckIsGrabbed(); }

private:
    void Inject(Container& services) override;
    void SearchComponents() override;
    void OnActivate() override;
    Routine VanishRoutine();
    Routine SettleRoutine();

    Ref<Pickup> _pickup;  ///< Both are those of its own object, unless given.
    Ref<Socketable> _socketable;
    bool _canForceReuse = true;         ///< The pool may take it back while nobody is using it.
    bool _forceReuseEveryTime = false;  ///< Or even while somebody is.
    bool _vanishWhenLetGo = true;
    float _settleVelocityThreshold = 0.08f;  ///< Metres per second, from which it counts as moving.
    float _settleHoldTime = 0.15f;           ///< Seconds of stillness, after having moved.
    float _settleTimeout = 4;                ///< Seconds.
    float _shrinkDuration = 0.25f;           ///< Seconds.
    Curve _shrinkEase = Curve::EaseInOut(0, 0, 1, 1);

    Ref<PickupPooling> _pooling;

    Ref<IPickupHolder> _heldByModule;
    Vec3 _originalScale = Vector::One;
    RoutineHandle _vanish;
    bool _isInUse = false;
};

}  // namespace fernwick
