#include "game/actors/holding/PickupHoldModule.h"

#include "engine/base/BoundMethod.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/culling/ImposterModule.h"
#include "game/actors/framework/IPersonalityReaction.h"
#include "game/actors/holding/IEventImmune.h"
#include "game/grab/pickups/IDisableObject.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/grab/sockets/Socketable.h"
#include "game/props/breakables/Breakable.h"
#include "game/props/breakables/UnbreakableTag.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "game/spatial/refresh/ToolsRefresher.h"

namespace fernwick {
namespace {

using Self = PickupHoldModule;

constexpr float HideDelay = 0.15f;     ///< Seconds, so that a state that follows at once can keep the item.
constexpr float DropWakeDelay = 0.3f;  ///< Seconds for which the things round a dropped item stay awake.
/// Metres that a dropped item is drawn back at a time, towards the actor, to get it out of the scenery.
constexpr float DrawBackStep = 0.05f;
/// Metres that a dropped item touching the scenery is lifted at most, before it is drawn back instead.
constexpr float LiftClear = 0.1f;

bool MeetsScenery(const std::vector<Ref<Collider>>& colliders) {
    return std::ranges::any_of(colliders, [](const Ref<Collider>& collider) {
        return collider && !collider->IsTrigger() && collider->MeetsSceneryAt(collider->Owner().WorldPose());
    });
}

void SetUnbreakable(const PickupPoolingItem& item, bool on) {
    if (const Ref<UnbreakableTag> tag = item.GetComponent<UnbreakableTag>()) tag->SetEnabled(on);
}

Ref<ObjectActivityController> ActivityOf(const PickupPoolingItem& item) {
    const Ref<Pickup> pickup = item.GetPickup();
    return pickup ? pickup->GetObjectActivityController() : nullptr;
}

/// Takes every entry out of the list before undoing it, since undoing one may change the list, and gives the list its
/// room back afterwards, so that a guest who lets everything go takes no new memory for the next things it holds.
template <class T, class Undo>
void UndoAll(std::vector<T>& list, Undo undo) {
    std::vector<T> taken;
    taken.swap(list);
    for (T& entry : taken) undo(entry);
    taken.clear();
    if (list.empty()) list.swap(taken);
}

std::vector<Ref<ArticulationBody>> ArticulationsOf(const PickupPoolingItem& item) {
    return item.GetComponentsInChildren<ArticulationBody>(Inactive::Include);
}

}  // namespace

void PickupHoldModule::Describe(Schema<PickupHoldModule>& schema) {
    schema.Field("excludeLayersOnHold", &Self::_excludeLayersOnHold)
        .Field("collisionRestoreDelay", &Self::_collisionRestoreDelay);
}

void PickupHoldModule::Inject(Container& services) {
    services.Fill(_objectPooler, _dynamicActivationZoneLogic, _animatorModule, _imposterModule);
    _personalityReaction = services.TryResolve<IPersonalityReaction>();
    _hitTrackingModule = services.TryResolve<IEventImmune>();
}

void PickupHoldModule::InitializeModule() {
    _imposterModule->OnImposterActivated.Add(this, &Self::OnImposterActivated);
    _imposterModule->OnImposterDeactivated.Add(this, &Self::OnImposterDeactivated);
    // A state that ends hides whatever its points may hold, held or not, such as a talker's cigarette and bottle.
    _hides.reserve(MostHidesAtOnce);
}

void PickupHoldModule::OnDestroy() {
    if (!_imposterModule) return;
    _imposterModule->OnImposterActivated.Remove(this, &Self::OnImposterActivated);
    _imposterModule->OnImposterDeactivated.Remove(this, &Self::OnImposterDeactivated);
}

void PickupHoldModule::OnDisable() {
    StopAllHides();
    StopGetInAnimation();
    UndoAll(_pendingRestores, [this](PendingRestore& pending) {
        pending.routine.Stop();
        if (!pending.item) return;
        pending.item->OnRelease.RemoveAll(this);
        ApplyExcludeLayersReset(*pending.item);
    });
}

// Holding

bool PickupHoldModule::HoldPickup(PickupTypes pickupType, SceneObject& holdPoint, Ref<PickupPoolingItem>& poolItem,
                                  bool animate) {
    StopHide(holdPoint);
    if (Held* held = Find(holdPoint)) {
        if (held->item->ItemType() == pickupType) {
            held->item->SetHeldByModule(this);
            CancelPendingRestore(*held->item);
            poolItem = held->item;
            return true;
        }
        // What the hand held last, of another kind, goes back now to make room, rather than stand in for this.
        const Ref<PickupPoolingItem> other = held->item;
        Forget(holdPoint);
        PutAway(*other);
    }
    const Ref<PickupPoolingItem> item = _objectPooler->TryGet(pickupType, true);
    if (!item) {
        poolItem = nullptr;
        return false;
    }
    CancelPendingRestore(*item);
    _holdItems.push_back({&holdPoint, item});
    // Whatever a hand holds may be dropped and then wait a moment for its layers, or be put away a moment after it
    // is hidden: the room for both is made now.
    _pendingRestores.reserve(_holdItems.capacity());
    _hides.reserve(_holdItems.capacity());
    item->SetHeldByModule(this);
    SetUnbreakable(*item, true);
    PrepareBody(*item, holdPoint);

    item->Owner().SetParent(&holdPoint);
    item->Owner().SetPosition(holdPoint.Position());
    item->Owner().SetRotation(holdPoint.Rotation());
    poolItem = item;
    if (!animate) Sleep(*item);
    item->SetIsInUse(true);
    SetUp(*item);
    if (_imposterModule && _imposterModule->IsImposter()) SetCollidersEnabled(*item, false);
    Listen(*item);
    if (animate) StartGetIn(*item, holdPoint);
    return true;
}

Ref<PickupPoolingItem> PickupHoldModule::HoldPickupStill(PickupTypes pickupType, SceneObject& holdPoint, bool animate) {
    Ref<PickupPoolingItem> item;
    if (!HoldPickup(pickupType, holdPoint, item, animate) || !item) return nullptr;
    if (const Ref<Pickup> pickup = item->GetPickup(); pickup && pickup->RigidbodyRoot()) {
        pickup->Arbiter().Claim(
            this,
            {.reason = PickupHolding::HeldByActor, .mode = BodyMode::Kinematic, .excludeLayers = _excludeLayersOnHold});
    }
    return item;
}

void PickupHoldModule::PrepareBody(PickupPoolingItem& item, const SceneObject&) {
    const Ref<Pickup> pickup = item.GetPickup();
    pickup->SetIsGrabbable(true);
    pickup->SetIsAttractable(false);
    pickup->Arbiter().Claim(this, {.reason = PickupHolding::HeldByActor, .excludeLayers = _excludeLayersOnHold});
    if (const Ref<RigidBody> body = pickup->RigidbodyRoot()) {
        if (!body->IsKinematic()) {
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
        return;
    }
    const Ref<ArticulationBody> articulation = pickup->ArticulationRoot();
    if (!articulation) return;
    articulation->SetVelocity({});
    articulation->SetAngularVelocity({});
    // The links go limp in the hand, the last found first, so that no child outlives its parent's joint.
    std::vector<Ref<ArticulationBody>> links = ArticulationsOf(item);
    for (auto link = links.rbegin(); link != links.rend(); ++link) (*link)->SetEnabled(false);
}

void PickupHoldModule::Sleep(PickupPoolingItem& item) {
    if (const Ref<ObjectActivityController> activity = ActivityOf(item)) {
        activity->DeactivateObject(true, false);
        activity->SetIsCatPresensDependent(false);
    }
}

void PickupHoldModule::SetUp(PickupPoolingItem& item) {
    if (const Ref<IRefreshable> tool = item.GetComponent<IRefreshable>()) {
        const Pose pose = item.Owner().WorldPose();
        ToolsRefresher::ForceRefresh(*tool);
        item.Owner().SetPosition(pose.position);
        item.Owner().SetRotation(pose.rotation);
    } else if (const Ref<Breakable> breakable = item.GetComponent<Breakable>(); breakable && breakable->IsBreaked()) {
        breakable->Repair();
    }
}

Self::Held* PickupHoldModule::Find(const SceneObject& holdPoint) {
    for (Held& held : _holdItems) {
        if (held.holdPoint.Get() == &holdPoint && held.item) return &held;
    }
    return nullptr;
}

void PickupHoldModule::Forget(const SceneObject& holdPoint) {
    std::erase_if(_holdItems, [&](const Held& held) { return held.holdPoint.Get() == &holdPoint; });
}

bool PickupHoldModule::IsItemInHand(const PickupPoolingItem& item) const {
    return std::ranges::any_of(_holdItems, [&](const Held& held) { return held.item.Get() == &item; });
}

Ref<PickupPoolingItem> PickupHoldModule::ItemAt(const SceneObject& holdPoint) const {
    for (const Held& held : _holdItems) {
        if (held.holdPoint.Get() == &holdPoint) return held.item;
    }
    return nullptr;
}

// Letting go

bool PickupHoldModule::IsItemUnderPlayerControl(const PickupPoolingItem& item) {
    const Ref<Pickup> pickup = item.GetPickup();
    const Ref<Socketable> socketable = item.GetSocketable();
    return (pickup && pickup->CheckIsGrabbed()) || (socketable && socketable->IsAttached());
}

void PickupHoldModule::LetGo(PickupPoolingItem& item) {
    item.SetHeldByModule(nullptr);
    SetUnbreakable(item, false);
    if (const Ref<Pickup> pickup = item.GetPickup()) {
        pickup->SetIsGrabbable(true);
        pickup->SetIsAttractable(true);
    }
}

void PickupHoldModule::PutAway(PickupPoolingItem& item) {
    if (IsItemUnderPlayerControl(item)) {
        SoftReleaseTracking(item);
    } else {
        Hide(item);
    }
}

void PickupHoldModule::Hide(PickupPoolingItem& item) {
    LetGo(item);
    if (const Ref<ObjectActivityController> activity = ActivityOf(item)) activity->SetIsCatPresensDependent(true);
    item.Owner().SetParent(nullptr);
    item.Owner().SetActive(false);
    // Whatever took the item out last, it goes back without the layers it ignored in the hand.
    ApplyExcludeLayersReset(item);
    StopListening(item);
    SetCollidersEnabled(item, true);
    item.SetIsInUse(false);
}

void PickupHoldModule::SoftReleaseTracking(PickupPoolingItem& item) {
    LetGo(item);
    if (const Ref<ObjectActivityController> activity = ActivityOf(item)) activity->SetIsCatPresensDependent(true);
    ApplyExcludeLayersReset(item);
    SetCollidersEnabled(item, true);
    StopListening(item);
    item.SetIsInUse(false);
}

void PickupHoldModule::DropPoolingItem(PickupPoolingItem& item) {
    for (const Ref<ArticulationBody>& link : ArticulationsOf(item)) link->SetEnabled(true);
    LetGo(item);
    if (const Ref<ObjectActivityController> activity = ActivityOf(item)) {
        activity->SetIsCatPresensDependent(true);
        activity->ActivateObject();
    }
    _dynamicActivationZoneLogic->ActivateZoneIn(item.Owner().Position(), DropWakeDelay, 1);
    item.Owner().SetParent(nullptr);
    DrawClearOfScenery(item);
    OnDropPickup(item);

    CancelPendingRestore(item);
    if (_collisionRestoreDelay <= 0 || !Owner().IsActive()) {
        ApplyExcludeLayersReset(item);
    } else {
        RestoreLater(item);
    }
    item.SetIsInUse(false);
    SetCollidersEnabled(item, true);
    StopListening(item);
}

// Held, an item meets nothing, and the actor's animation can hold it through the furniture, as the billiard player's
// stroke holds his cue through the table's rail: let go there, it would be caught inside for good. One that only
// touches what it is set down on, a glass on the counter, is lifted clear of it first and falls back onto it; one that
// lies deeper is drawn back towards the actor, a little at a time, until none of it is in the scenery, as far as the
// way from the actor and its length. One that no way frees stays where it was let go.
void PickupHoldModule::DrawClearOfScenery(const PickupPoolingItem& item) const {
    const Ref<Pickup> pickup = item.GetPickup();
    const Ref<RigidBody> body = pickup ? pickup->RigidbodyRoot() : nullptr;
    if (!body || !MeetsScenery(pickup->Colliders())) return;
    const Pose start = body->Owner().WorldPose();
    const auto freedAt = [&](Vec3 position) {
        body->Teleport({position, start.rotation});
        return !MeetsScenery(pickup->Colliders());
    };
    for (float lifted = DrawBackStep; lifted <= LiftClear; lifted += DrawBackStep) {
        if (freedAt(start.position + Vector::Up * lifted)) return;
    }
    // The way back runs from the item's middle, not from its origin: a cue held by its butt at the actor's side lies
    // across the table's rail, and drawn back from the butt it would slide along the rail and stay caught.
    std::optional<Bounds> extent;
    for (const Ref<Collider>& collider : pickup->Colliders()) {
        if (!collider || collider->IsTrigger()) continue;
        if (extent) {
            extent->Encapsulate(collider->WorldBounds());
        } else {
            extent = collider->WorldBounds();
        }
    }
    const Vec3 middle = extent ? extent->center : start.position;
    const float length = extent ? 2 * Length(extent->extents) : 0;
    const Vec3 towardsActor = Flat(Owner().Position() - middle);
    const Vec3 back = IsZero(towardsActor) ? -Owner().Forward() : Normalized(towardsActor);
    const float reach = Length(towardsActor) + length;
    for (float drawn = DrawBackStep; drawn <= reach; drawn += DrawBackStep) {
        if (freedAt(start.position + back * drawn)) return;
    }
    body->Teleport(start);
}

void PickupHoldModule::HidePickup(SceneObject& holdPoint) {
    if (Owner().IsActive()) {
        StopHide(holdPoint);
        _hides.emplace_back(&holdPoint, StartRoutine(DelayedHidePickup(&holdPoint)));
    }
    StopGetInAnimation(holdPoint);
}

Routine PickupHoldModule::DelayedHidePickup(Ref<SceneObject> holdPoint) {
    co_await Seconds(HideDelay);
    std::erase_if(_hides, [&](const auto& hide) { return hide.first == holdPoint; });
    if (!holdPoint) co_return;
    if (Held* held = Find(*holdPoint)) {
        const Ref<PickupPoolingItem> item = held->item;
        Forget(*holdPoint);
        PutAway(*item);
    }
}

void PickupHoldModule::StopHide(const SceneObject& holdPoint) {
    std::erase_if(_hides, [&](const auto& hide) {
        if (hide.first.Get() != &holdPoint) return false;
        hide.second.Stop();
        return true;
    });
}

void PickupHoldModule::StopAllHides() {
    UndoAll(_hides, [](const auto& hide) { hide.second.Stop(); });
}

void PickupHoldModule::HideEverything() {
    StopAllHides();
    UndoAll(_holdItems, [this](const Held& held) {
        if (held.item) PutAway(*held.item);
    });
    StopGetInAnimation();
}

void PickupHoldModule::DropPickup(SceneObject& holdPoint) {
    const Ref<PickupPoolingItem> item = ItemAt(holdPoint);
    StopGetInAnimation();
    if (item) DropPoolingItem(*item);
    Forget(holdPoint);
}

void PickupHoldModule::DropEverything() {
    StopAllHides();
    StopGetInAnimation();
    UndoAll(_holdItems, [this](const Held& held) {
        if (held.item) DropPoolingItem(*held.item);
    });
}

bool PickupHoldModule::ForceReleaseItem(PickupPoolingItem& poolingItem) {
    if (poolingItem.HeldByModule().Get() != static_cast<IPickupHolder*>(this)) return false;
    const auto held = std::ranges::find_if(_holdItems, [&](const Held& h) { return h.item.Get() == &poolingItem; });
    if (held == _holdItems.end()) return false;
    const Ref<SceneObject> holdPoint = held->holdPoint;
    if (holdPoint) StopGetInAnimation(*holdPoint);
    DropPoolingItem(poolingItem);
    std::erase_if(_holdItems, [&](const Held& h) { return h.item.Get() == &poolingItem; });
    if (_personalityReaction) _personalityReaction->Reaction(false, true, false, false);
    return true;
}

// Layers that a dropped item still ignores

void PickupHoldModule::ApplyExcludeLayersReset(PickupPoolingItem& item) {
    if (const Ref<Pickup> pickup = item.GetPickup()) pickup->Arbiter().Release(this);
}

void PickupHoldModule::SetCollidersEnabled(const PickupPoolingItem& item, bool enabled) {
    const Ref<Pickup> pickup = item.GetPickup();
    if (!pickup) return;
    for (const Ref<Collider>& collider : pickup->Colliders()) {
        if (collider) collider->SetEnabled(enabled);
    }
}

void PickupHoldModule::RestoreLater(PickupPoolingItem& item) {
    if (const Ref<Pickup> pickup = item.GetPickup()) {
        pickup->Arbiter().Claim(this, {.reason = PickupHolding::LetGo, .excludeLayers = _excludeLayersOnHold});
    }
    // Back in the pool first: the layers go at once.
    item.OnRelease.AddErased(BindArgument(*this, &Self::RestoreAtRelease, item));
    _pendingRestores.push_back({&item, {}});
    const RoutineHandle routine = StartRoutine(DelayedRestoreExcludeLayers(&item));
    for (PendingRestore& pending : _pendingRestores) {
        if (pending.item.Get() == &item) pending.routine = routine;
    }
}

void PickupHoldModule::RestoreAtRelease(Ref<PickupPoolingItem> item) {
    if (item) CancelPendingRestore(*item);
    if (item) ApplyExcludeLayersReset(*item);
}

void PickupHoldModule::CancelPendingRestore(PickupPoolingItem& item) {
    std::erase_if(_pendingRestores, [&](const PendingRestore& pending) {
        if (pending.item.Get() != &item) return false;
        pending.routine.Stop();
        return true;
    });
    item.OnRelease.RemoveAll(this);
}

Routine PickupHoldModule::DelayedRestoreExcludeLayers(Ref<PickupPoolingItem> item) {
    co_await Seconds(_collisionRestoreDelay);
    const bool pending = std::ranges::any_of(_pendingRestores, [&](const auto& p) { return p.item == item; });
    if (!item || !pending) co_return;
    std::erase_if(_pendingRestores, [&](const PendingRestore& p) { return p.item == item; });
    item->OnRelease.RemoveAll(this);
    ApplyExcludeLayersReset(*item);
}

// Items that take themselves out of play

void PickupHoldModule::Listen(PickupPoolingItem& item) {
    const Ref<IDisableObject> disable = item.GetComponent<IDisableObject>();
    if (!disable) return;
    _disableItems.emplace_back(&item, disable);
    disable->OnBeginDisable.Add(this, &Self::OnDisableHoldObject);
}

void PickupHoldModule::StopListening(PickupPoolingItem& item) {
    std::erase_if(_disableItems, [&](const auto& entry) {
        if (entry.first.Get() != &item) return false;
        if (entry.second) entry.second->OnBeginDisable.Remove(this, &Self::OnDisableHoldObject);
        return true;
    });
}

void PickupHoldModule::OnDisableHoldObject() {
    // Whatever broke it, it broke in this actor's hand; an actor immune to events lets it go without a fuss.
    const bool immune = _hitTrackingModule && _hitTrackingModule->IsEventImmune();
    if (_personalityReaction && !immune) _personalityReaction->Reaction(false, true, false, false);
    for (const Held& held : _holdItems) {
        const Ref<Breakable> breakable = held.item ? held.item->GetComponent<Breakable>() : nullptr;
        if (!breakable || !breakable->IsBreaked()) continue;
        // Its pieces are the breakable's business now.
        const Ref<PickupPoolingItem> item = held.item;
        item->SetHeldByModule(nullptr);
        item->SetIsInUse(false);
        ApplyExcludeLayersReset(*item);
        StopListening(*item);
        Forget(*held.holdPoint);
        return;
    }
}

// The imposter has no colliders

void PickupHoldModule::OnImposterActivated() {
    for (const Held& held : _holdItems) {
        if (held.item) SetCollidersEnabled(*held.item, false);
    }
}

void PickupHoldModule::OnImposterDeactivated() {
    for (const Held& held : _holdItems) {
        if (held.item) SetCollidersEnabled(*held.item, true);
    }
}

}  // namespace fernwick
