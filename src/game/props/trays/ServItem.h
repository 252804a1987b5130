#pragma once

#include "game/player/melee/IHitImpulseReceiver.h"
#include "game/props/trays/IServable.h"
#include "game/props/trays/ServPhysicsCache.h"

namespace fernwick {

class Pickup;

/// A drink or a plate that can ride on a serving tray: there it is held still, touches nothing of the tray and is left
/// alone by the player's areas; taken off by the hand or dropped, it falls as it is again. A blow at it while it rides
/// is a blow at its tray, which the fist meets through what stands on it.
class ServItem final : public Component, public IServable, public IHitImpulseReceiver {
public:
    static void Describe(Schema<ServItem>& schema);

    SceneObject& Transform() const override { return Owner(); }
    Ref<SceneObject> ServPoint() const override { return _bottomPoint; }
    Ref<ObjectActivityController> GetObjectActivityController() const override { return _objectActivityController; }
    const std::vector<Ref<Collider>>& Colliders() const override;
    void Refresh() override;
    void Serv(ServTray& servTray, bool setAsChild) override;
    void UnServ() override;
    void SetTrayCollisionIgnore(bool ignore);
    void ReceiveHitImpulse(Vec3 impulse, Vec3 point) override;
    bool TakesHitImpulse() const override { return _isServed && _servTray; }

    bool IsServed() const { return _isServed; }
    ServPhysicsCache& PhysicsCache() { return _physicsCache; }

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTakenByHand();

    Ref<SceneObject> _bottomPoint;
    ServPhysicsCache _physicsCache;

    Ref<ServTray> _servTray;
    Ref<Pickup> _pickup;
    bool _isServed = false;
    Ref<ObjectActivityController> _objectActivityController;
    std::vector<Ref<IServItemListener>> _servItemListeners;
};

}  // namespace fernwick
