#pragma once

#include "game/pooling/keyed/KeyedPool.h"

namespace fernwick {

/// A pool of `TType`s, which derive from `PoolingItemBase<TItemType>`. A subclass's `Describe` begins with
/// `Extends<KeyedPool>()`.
template <class TItemType, class TType>
class PoolingBase : public KeyedPool {
public:
    /// Empty when there is none to be had; throws for a key without a template. With `forceActivate` the item comes
    /// switched on and awake at `ParkPosition`. Without, switching it on is up to the caller, unless it is brand new.
    Ref<TType> TryGet(TItemType key, bool forceActivate = true) {
        return Take(key, forceActivate).template As<TType>();
    }
    /// The same for one of these keys, preferring any that has a free item.
    Ref<TType> TryGetRandom(const BitFlags& include, bool activateImmediately = true) {
        return TakeRandom(include, activateImmediately).template As<TType>();
    }
    Ref<TType> TryGetLocked(int influencer, TItemType key) const {
        return FindLocked(influencer, key).template As<TType>();
    }

    /// Of one key, or of all.
    std::vector<Ref<TType>> GetBusyItems(std::optional<TItemType> key = {}) const { return Typed(BusyItems(key)); }
    std::vector<Ref<TType>> GetAllItems(std::optional<TItemType> key = {}) const { return Typed(AllItems(key)); }

private:
    static std::vector<Ref<TType>> Typed(const Items& items) {
        std::vector<Ref<TType>> typed;
        for (const Ref<PooledItem>& item : items) typed.push_back(item.template As<TType>());
        return typed;
    }
};

}  // namespace fernwick
