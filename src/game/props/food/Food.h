#pragma once

#include "engine/base/Color.h"
#include "game/grab/pickups/IDisableObject.h"
#include "game/player/damage/IGunAffectable.h"
#include "game/spatial/refresh/IRefreshable.h"

namespace engine {
class Renderer;
class RigidBody;
}  // namespace engine

namespace fernwick {

class HandsGrabber;
class ObjectPooler;
class Pickup;

/// Something to eat. Eaten, from the hand or by reaching the player's mouth, it leaves the hand and is gone; shot or
/// blown up, it bursts in its own two colours and is gone without having been eaten.
class Food final : public Component, public IRefreshListener, public IDisableObject, public IGunAffectable {
public:
    static void Describe(Schema<Food>& schema);

    Event<> OnEaten;

    void Eat();
    void GunAffect(IGun& gun, const RaycastHit& hit, float force, Vec3 direction) override;
    /// Nothing to undo: food comes back whole when its object is switched on again.
    void Refresh() override {}

    bool IsEdible() const { return _isEdible; }
    Color FxColorStart() const { return _fxColorStart; }
    Color FxColorEnd() const { return _fxColorEnd; }
    Ref<RigidBody> Rigidbody() const { return _rigidbody; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Burst();

    Color _fxColorStart = Color::White;
    Color _fxColorEnd = Color::White;
    bool _isEdible = true;
    Ref<Renderer> _renderer;  ///< The burst comes off its surface.

    Ref<ObjectPooler> _objectPooler;
    Ref<HandsGrabber> _handsGrabber;

    Ref<RigidBody> _rigidbody;
    Ref<Pickup> _pickup;
};

}  // namespace fernwick
