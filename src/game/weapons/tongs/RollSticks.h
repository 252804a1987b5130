#pragma once

#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/grips/IGrabOther.h"
#include "game/player/adapters/GadgetTriggerAdapter.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace fernwick {

class GripBase;
class HandsGrabber;
class IDisableObject;
class PersistentUpdateService;
class Pickup;

/// A pair of tongs. Held, with use held down and both tips on one pickup, they take it and carry it between the tips
/// until use is let go, a tip loses it, the tongs leave the hand or the pickup begins to take itself out of play.
class RollSticks final : public Component, public IGrabOther {
public:
    static constexpr float GrabDelay = 0.5f;  ///< Seconds after a take or a release before the next take.

    static void Describe(Schema<RollSticks>& schema);

    void OnPressed() { _active = true; }
    void OnUnpressed();
    HandType GetHandType() const override { return _currentHandType; }
    void ForceUngrab() override { DropGrabbedPickup(); }

    void GrabPickup(Pickup& pickup);
    void DropGrabbedPickup();
    void RegrabCurrentHand();

    bool IsHolding() const { return _isGrabbedPickup; }
    Ref<Pickup> GrabbedPickup() const { return _grabbedPickup; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStep(float deltaTime);
    void TestContacts();
    /// The first collider within reach of a tip that is not the tongs' own.
    Ref<engine::Collider> FirstTouched(const SceneObject& tip);
    void OnGripGrabbed(HandType hand);
    void OnGripUngrabbed(bool fromRegrab);
    void OnHeldBeginDisable() { DropGrabbedPickup(); }
    void SetCollisionsWith(Pickup& pickup, bool collide);
    Routine CollideAgainLater(Ref<Pickup> pickup);

    Ref<SceneObject> _detectPointA;
    Ref<SceneObject> _detectPointB;
    LayerMask _detectMask;
    float _detectDistance = 0;  ///< Metres round each tip.
    float _triggerFixer = 1.2f;
    Ref<GripBase> _grip;

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<HandsGrabber> _handsGrabber;

    Ref<Pickup> _pickup;
    Ref<engine::RigidBody> _rigidbody;
    std::vector<Ref<engine::Collider>> _myColliders;
    bool _isGrabbed = false;
    HandType _currentHandType = HandType::None;
    bool _active = false;
    bool _aCast = false;
    bool _bCast = false;
    bool _isGrabbedPickup = false;
    Ref<Pickup> _grabbedPickup;
    bool _wasGrabMainGrab = false;
    float _currentGrabDelay = 0;
    std::vector<Ref<IDisableObject>> _disableObjects;
    std::array<Ref<engine::Collider>, 16> _found;
    UpdateHandle _updateHandle{this};
};

/// The tongs' button: held down, they close on what is between their tips.
class RollSticksAdapter final : public GadgetTriggerOf<RollSticks, &RollSticks::OnPressed, &RollSticks::OnUnpressed> {
public:
    static void Describe(Schema<RollSticksAdapter>& schema);
};

/// Marks the tongs' things; nothing reads it.
class RollSticksStickable final : public Component {
public:
    static void Describe(Schema<RollSticksStickable>& schema) { schema.NoSettings(); }
};

}  // namespace fernwick
