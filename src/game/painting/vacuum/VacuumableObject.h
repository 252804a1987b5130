#pragma once

#include "engine/base/Curve.h"
#include "engine/scene/tweens/Tween.h"
#include "game/grab/pickups/IDisableObject.h"

namespace engine {
class ArticulationBody;
class RigidBody;
}  // namespace engine

namespace fernwick {

class Pickup;

/// Something small that the hand vacuum can swallow. It shrinks into the nozzle, and is parked out of sight until its
/// owner brings it back with `ResetState`.
class VacuumableObject : public Component, public IDisableObject {
public:
    static void Describe(Schema<VacuumableObject>& schema);

    bool IsVacuumable() const { return _vacuumable; }
    void SetVacuumable(bool vacuumable) { _vacuumable = vacuumable; }
    bool IsPenetrating() const { return _isPenetrating; }
    bool IsPenetraited() const { return _isPenetraited; }
    const Ref<Pickup>& GetPickup() const { return _pickup; }
    const Ref<RigidBody>& Rigidbody() const { return _rigidbody; }
    const Ref<ArticulationBody>& Articulation() const { return _articulation; }

    /// Shrinks it into the point, which may move meanwhile, over `duration` seconds.
    void SuckIn(SceneObject& point, float duration, const Curve& curve);
    /// Swallowable again, at its own size. It neither shows it nor makes it dynamic again.
    virtual void ResetState();
    /// Comes in every physics step in which a vacuum pulls at it.
    virtual void UpdateSuckProgress() {}

    Event<VacuumableObject&> OnReset;
    Event<VacuumableObject&> OnCleared;

protected:
    /// A subclass that has its own waking calls this first.
    void Awake() override;
    virtual void OnSucked() {}

private:
    void FinishSuckIn();

    bool _vacuumable = true;

    Ref<Pickup> _pickup;
    Ref<RigidBody> _rigidbody;
    Ref<ArticulationBody> _articulation;
    Vec3 _startScale{1};
    Tween _suckTween;
    bool _isPenetrating = false;
    bool _isPenetraited = false;
};

}  // namespace fernwick
