#pragma once

#include "game/pooling/keyed/KeyedPool.h"

namespace fernwick {

/// A pool of `Item`s, which derive from `PoolingItemBase<ItemKey>`. A subclass's `Describe` begins with
/// `Extends<KeyedPool>()`.
template <class ItemKey, class Item>
class PoolingBase : public KeyedPool {
public:
    /// Empty when there is none to be had; throws for a key without a template. With `forceActivate` the item comes
    /// switched on and awake at `ParkPosition`. Without, switching it on is up to the caller, unless it is brand new.
    Ref<Item> TryGet(ItemKey key, bool forceActivate = true) { return Take(key, forceActivate).template As<Item>(); }
    /// The same for one of these keys, preferring any that has a free item.
    Ref<Item> TryGetRandom(const BitFlags& include, bool activateImmediately = true) {
        return TakeRandom(include, activateImmediately).template As<Item>();
    }
    Ref<Item> TryGetLocked(int influencer, ItemKey key) const {
        return FindLocked(influencer, key).template As<Item>();
    }

    /// Of one key, or of all.
    std::vector<Ref<Item>> GetBusyItems(std::optional<ItemKey> key = {}) const { return Typed(BusyItems(key)); }
    std::vector<Ref<Item>> GetAllItems(std::optional<ItemKey> key = {}) const { return Typed(AllItems(key)); }

private:
    static std::vector<Ref<Item>> Typed(const Items& items) {
        std::vector<Ref<Item>> typed;
        for (const Ref<PooledItem>& item : items) typed.push_back(item.template As<Item>());
        return typed;
    }
};

}  // namespace fernwick
