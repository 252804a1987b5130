/*
 * Lets a pickup ride on a serving tray and come off it again. Serv claims the body as kinematic,
 * adds the item to the tray and switches off collisions between the two; UnServ gives these back
 * except for the tray's list, which its caller here, OnTakenByHand, clears first. The _isServed
 * flag guards the ways off the tray, by hand or by being disabled, so that they act only on a
 * served item.
 */
#include "game/props/trays/ServItem.h"

#include "engine/physics/Collider.h"
#include "game/grab/pickups/Pickup.h"
#include "game/props/trays/ServTray.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "game/spatial/activity/PickupExcludeLayerHandler.h"

namespace fernwick {
namespace {
// Colliders returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<Ref<Collider>> NoColliders;
}

void ServItem::Describe(Schema<ServItem>& schema) {
    schema.Required("bottomPoint", &ServItem::_bottomPoint).Field("physicsCache", &ServItem::_physicsCache);
}

void ServItem::Awake() {
    _pickup = GetComponent<Pickup>();
    if (!_pickup) throw std::runtime_error(fmt::format("{} is a servable item that is no pickup", Owner().Path()));
    _objectActivityController = GetComponent<ObjectActivityController>();
    for (const Ref<IServItemListener>& listener : GetComponentsInChildren<IServItemListener>(Inactive::Include))
        _servItemListeners.push_back(listener);
}

void ServItem::OnEnable() {
    // One grab may raise both events; the first clears _isServed, and the second then finds
    // nothing to do.
    ListenWhileEnabled(_pickup, &Pickup::OnPreGrab, &ServItem::OnTakenByHand);
    ListenWhileEnabled(_pickup, &Pickup::OnGrabbed, [this] { OnTakenByHand(); });
}

const std::vector<Ref<Collider>>& ServItem::Colliders() const { return _pickup ? _pickup->Colliders() : NoColliders; }

void ServItem::Refresh() {
    for (const Ref<IServItemListener>& listener : _servItemListeners)
        if (listener) listener->Refresh();
}

void ServItem::Serv(ServTray& servTray, bool setAsChild) {
    Owner().SetTag("Untagged");
    // Set before the collisions are switched off below, since SetTrayCollisionIgnore does nothing
    // without a tray.
    _servTray = servTray;
    _isServed = true;
    // Held still on the tray by a claim of its own rather than put to sleep there: a body asleep keeps, for
    // everything that looks for it, the place where it fell asleep, and the player could not take a glass off a
    // tray that had moved on.
    if (_objectActivityController) _objectActivityController->SetIsCatPresensDependent(false);
    // The claim is held in this item's name, and UnServ releases it by the same name.
    _pickup->Arbiter().Claim(this, {.reason = PickupHolding::Kept, .mode = BodyMode::Kinematic});
    if (setAsChild) Owner().SetParent(&servTray.ServContainer());
    servTray.AddServable(*this);
    SetTrayCollisionIgnore(true);
}

// A hit on a served item is passed on to the tray that carries it; off the tray it is dropped
// here.
void ServItem::ReceiveHitImpulse(Vec3 impulse, Vec3 point) {
    if (_isServed && _servTray) _servTray->ReceiveHitImpulse(impulse, point);
}

void ServItem::UnServ() {
    // Turns collisions with the tray back on, pair by pair, while _servTray still names the tray
    // that Serv ignored.
    SetTrayCollisionIgnore(false);
    _pickup->Arbiter().Release(this);
    Owner().SetTag(_pickup->DefaultTag());
    _isServed = false;
    Owner().SetParent(nullptr);
    if (_objectActivityController) {
        _objectActivityController->SetIsCatPresensDependent(true);
        _objectActivityController->ClearDeactivationDelayState();
        _objectActivityController->RefreshRigidbodies();
    }
    if (const Ref<PickupExcludeLayerHandler> handler = GetComponentInChildren<PickupExcludeLayerHandler>())
        handler->Refresh();
    if (_objectActivityController) _objectActivityController->ActivateObject();
    _pickup->SetIsAttractable(true);
    if (_objectActivityController) _objectActivityController->SetNearby();
}

void ServItem::SetTrayCollisionIgnore(bool ignore) {
    if (!_servTray) return;
    // Gathered on the stack: the waitress puts drinks on her tray and takes them off all evening.
    for (const Ref<Collider>& trayCollider : FoundInChildren<Collider>(*_servTray, Inactive::Include)) {
        // Collisions are set for each pair, so 3 tray colliders and 2 of the item's own make 6
        // calls. Colliders added to either side later are not covered.
        for (const Ref<Collider>& own : Colliders())
            if (trayCollider && own) trayCollider->IgnoreCollision(*own, ignore);
    }
}

void ServItem::OnTakenByHand() {
    if (!_isServed) return;
    // The tray forgets the item before UnServ detaches it and wakes it for the hand.
    if (_servTray) _servTray->RemoveServable(*this);
    UnServ();
}

void ServItem::OnDisable() {
    if (!_isServed) return;
    // Without a body the pickup gets it back from the cache first, and then the parts that work
    // with bodies are refreshed to find the restored one.
    if (!_pickup->RigidbodyRoot()) {
        _physicsCache.Restore(*_pickup, Owner());
        if (_objectActivityController) _objectActivityController->RefreshRigidbodies();
        if (const Ref<PickupExcludeLayerHandler> handler = GetComponentInChildren<PickupExcludeLayerHandler>())
            handler->Refresh();
    }
    if (_servTray) _servTray->RemoveServable(*this);
    _isServed = false;
}

}  // namespace fernwick
