#pragma once

#include "game/core/Game.h"
#include "game/core/activity/IObjectActivity.h"
#include "game/core/enums/ScriptableEnum.h"

namespace fernwick {

class KeyedPool;

/// How many instances of one template a pool keeps.
struct PoolingItemCount {
    static void Describe(Schema<PoolingItemCount>& schema);

    int CountOfEachItem = 2;             ///< Made when the pool wakes, and kept by the trimming.
    int MaxCountOfEachItem = 4;          ///< The most that it grows to.
    bool InstantiateExtraItems = false;  ///< It grows when none is free.
    bool DestroyExtraItems = false;      ///< And shrinks back afterwards.
};

/// What all pooled items have in common; derive from `PoolingItemBase`. It sits on the root of a template.
/// **Switching its object off returns it to its pool**, even if it was placed in the scene by hand.
class PooledItem : public Component {
public:
    static constexpr int NoInfluencer = -1;

    static void Describe(Schema<PooledItem>& schema);

    /// Raised at its next return to the pool, and then cleared: how a holder learns that it has lost the item.
    Event<> OnRelease;

    virtual ScriptableEnum Key() const = 0;
    /// Whether the pool may take it from its holder when none is free.
    virtual bool CanForceReuse() const { return _influencer == NoInfluencer; }

    void LockItem(int influencer);
    void UnlockItem();
    int Influencer() const { return _influencer; }

    bool IsPoolInstantiated() const { return _isPoolInstantiated; }
    /// Made by its pool, rather than placed in the scene.
    void MarkAsPoolInstantiated() { _isPoolInstantiated = true; }
    /// Whether its template sizes its stock itself rather than by the pool's record.
    bool OverrideItemCount() const { return _poolingItemCount.has_value(); }
    /// How often its pool has handed it out: whoever was given it can tell by this whether it has since gone to
    /// somebody else.
    int HandOuts() const { return _handOuts; }
    /// Empty if its object never sleeps.
    Ref<IObjectActivity> Activity() const { return _activity; }

protected:
    /// The pool that it goes back to; usually injected.
    virtual KeyedPool* Pooling() const = 0;
    /// Runs as it wakes, to find the components that its settings leave out.
    virtual void SearchComponents() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate();

    template <class T>
    void TryBufferComponent(Ref<T>& field, bool inChildren) const {
        if (!field) field = inChildren ? GetComponentInChildren<T>() : GetComponent<T>();
    }
    template <class T>
    void TryBufferComponents(std::vector<Ref<T>>& field, bool inChildren) const {
        if (field.empty()) field = inChildren ? GetComponentsInChildren<T>() : GetComponents<T>();
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { OnDeactivate(); }

private:
    friend class KeyedPool;

    std::optional<PoolingItemCount> _poolingItemCount;  ///< In place of the pool's.
    int _handOuts = 0;

    Ref<IObjectActivity> _activity;
    int _influencer = NoInfluencer;
    float _activateTime = 0;
    bool _isPoolInstantiated = false;
};

/// An item of the pool whose keys are `TItemType`. A subclass's `Describe` begins with `Extends<PoolingItemBase>()`.
template <class TItemType>
class PoolingItemBase : public PooledItem {
public:
    static void Describe(Schema<PoolingItemBase>& schema) {
        schema.template Extends<PooledItem>().Required("itemType", &PoolingItemBase::_itemType);
    }

    TItemType ItemType() const { return _itemType; }
    ScriptableEnum Key() const final { return _itemType; }

private:
    TItemType _itemType;
};

}  // namespace fernwick
