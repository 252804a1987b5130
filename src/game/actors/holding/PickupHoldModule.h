#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/core/enums/TypeKeys.h"
#include "game/grab/pool/IPickupHolder.h"

namespace fernwick {

class AnimatorModule;
class DynamicActivationZoneLogic;
class IDisableObject;
class IEventImmune;
class IPersonalityReaction;
class ImposterModule;
class PickupPooling;
class PickupPoolingItem;

/// Lets an actor carry pooled pickups at points of its body: a glass in the hand, a cigarette in the mouth. States
/// take an item when they start and hide it back into the pool, or drop it, when they end. The item stays a real
/// pickup: the player may take it from the actor's hand at any time.
class PickupHoldModule final : public ActorModule, public IPickupHolder {
public:
    static void Describe(Schema<PickupHoldModule>& schema);

    /// Puts an item of the type into the hold point, or gives back the one already there. False only when the pool
    /// has none to give. With `animate` the actor takes it out of a pocket first.
    bool HoldPickup(PickupTypes pickupType, SceneObject& holdPoint, Ref<PickupPoolingItem>& poolItem, bool animate);
    /// Takes one out of a pocket as `HoldPickup` does, and holds its body still in the hand, to be shown or used
    /// there; none when the pool has none to give. Without `animate` it is in the hand at once.
    Ref<PickupPoolingItem> HoldPickupStill(PickupTypes pickupType, SceneObject& holdPoint, bool animate = true);
    /// Returns the item to the pool a moment later, unless it is held again meanwhile.
    void HidePickup(SceneObject& holdPoint);
    /// Lets it fall as a free body at once.
    void DropPickup(SceneObject& holdPoint);
    void DropEverything();
    /// Returns every item to the pool at once.
    void HideEverything();
    /// The player is taking it: drop it first, and the actor reacts as to being provoked. False when this actor does
    /// not hold it.
    bool ForceReleaseItem(PickupPoolingItem& poolingItem) override;

    /// A state that throws waits until the actor has its item in hand.
    bool IsGetInActive() const { return _getInAnimationCount > 0; }
    bool IsItemInHand(const PickupPoolingItem& item) const;
    /// What it holds at a point, if anything.
    Ref<PickupPoolingItem> ItemAt(const SceneObject& holdPoint) const;

    /// The actor let go of an item, which now falls freely.
    Event<PickupPoolingItem&> OnDropPickup;

private:
    struct Held {
        Ref<SceneObject> holdPoint;
        Ref<PickupPoolingItem> item;
    };
    struct GetIn {
        Ref<SceneObject> holdPoint;
        Ref<PickupPoolingItem> item;
        Vec3 scale;
        RoutineHandle routine;
        RoutineHandle pinning;
        bool hidden = false;  ///< Shrunk to nothing, for the first half.
    };
    struct PendingRestore {
        Ref<PickupPoolingItem> item;
        RoutineHandle routine;
    };

    void Inject(Container& services) override;
    void InitializeModule() override;
    void OnDisable() override;
    void OnDestroy() override;

    Held* Find(const SceneObject& holdPoint);
    void Forget(const SceneObject& holdPoint);
    void PrepareBody(PickupPoolingItem& item, const SceneObject& holdPoint);
    void SetUp(PickupPoolingItem& item);
    void Sleep(PickupPoolingItem& item);
    /// Lets the item go: the player's, if the player has taken or socketed it, and otherwise back to the pool.
    void PutAway(PickupPoolingItem& item);
    void Hide(PickupPoolingItem& item);
    void SoftReleaseTracking(PickupPoolingItem& item);
    void DropPoolingItem(PickupPoolingItem& item);
    /// Draws a dropped item back towards the actor until none of it lies in the scenery.
    void DrawClearOfScenery(const PickupPoolingItem& item) const;
    void LetGo(PickupPoolingItem& item);
    static bool IsItemUnderPlayerControl(const PickupPoolingItem& item);
    /// Its body goes back without the layers that it ignored in the hand.
    void ApplyExcludeLayersReset(PickupPoolingItem& item);
    static void SetCollidersEnabled(const PickupPoolingItem& item, bool enabled);

    void Listen(PickupPoolingItem& item);
    void StopListening(PickupPoolingItem& item);
    void OnDisableHoldObject();

    void RestoreLater(PickupPoolingItem& item);
    void RestoreAtRelease(Ref<PickupPoolingItem> item);
    void CancelPendingRestore(PickupPoolingItem& item);
    Routine DelayedRestoreExcludeLayers(Ref<PickupPoolingItem> item);

    void StartGetIn(PickupPoolingItem& item, SceneObject& holdPoint);
    Routine AnimateGetIn(Ref<PickupPoolingItem> item, Ref<SceneObject> holdPoint);
    Routine UpdateItemLocalTransform(Ref<SceneObject> item, Ref<SceneObject> holdPoint);
    GetIn* FindGetIn(const SceneObject& holdPoint);
    void EndGetIn(GetIn& getIn);
    void StopGetInAnimation(const SceneObject& holdPoint);
    void StopGetInAnimation();
    void SetUpperBodyWeight(float weight);

    void StopHide(const SceneObject& holdPoint);
    void StopAllHides();
    Routine DelayedHidePickup(Ref<SceneObject> holdPoint);

    void OnImposterActivated();
    void OnImposterDeactivated();

    LayerMask _excludeLayersOnHold;       ///< What a held item passes through: usually the actor's own body.
    float _collisionRestoreDelay = 0.5f;  ///< Seconds for which a dropped item still passes through those.

    Ref<PickupPooling> _objectPooler;
    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;
    Ref<AnimatorModule> _animatorModule;
    Ref<ImposterModule> _imposterModule;
    Ref<IPersonalityReaction> _personalityReaction;  ///< None for an actor that takes everything calmly.
    Ref<IEventImmune> _hitTrackingModule;            ///< Its immunity keeps the actor calm.

    std::vector<Held> _holdItems;
    std::vector<std::pair<Ref<PickupPoolingItem>, Ref<IDisableObject>>> _disableItems;
    std::vector<PendingRestore> _pendingRestores;
    /// One delayed hide per hold point, so that a second hide elsewhere cannot take an item held again here.
    static constexpr size_t MostHidesAtOnce = 4;
    std::vector<std::pair<Ref<SceneObject>, RoutineHandle>> _hides;
    std::vector<GetIn> _getIns;
    int _getInAnimationCount = 0;
    float _getInSharedDuration = 0;
};

}  // namespace fernwick
