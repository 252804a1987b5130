/*
 * Ties an item's lifetime to its object's on and off switch: waking looks up its components,
 * switching on stamps the time, and switching off hands it back to the pool. Locking goes through
 * the item, which keeps the influencer while the pool keeps the lookup.
 */
#include "game/pooling/keyed/PooledItem.h"

#include "game/pooling/keyed/KeyedPool.h"

namespace fernwick {

void PoolingItemCount::Describe(Schema<PoolingItemCount>& schema) {
    schema.Field("countOfEachItem", &PoolingItemCount::CountOfEachItem)
        .Field("maxCountOfEachItem", &PoolingItemCount::MaxCountOfEachItem)
        .Field("instantiateExtraItems", &PoolingItemCount::InstantiateExtraItems)
        .Field("destroyExtraItems", &PoolingItemCount::DestroyExtraItems);
}

void PooledItem::Describe(Schema<PooledItem>& schema) {
    schema.Field("poolingItemCount", &PooledItem::_poolingItemCount);
}

void PooledItem::Awake() {
    _activity = GetComponent<IObjectActivity>();
    SearchComponents();
}

void PooledItem::OnEnable() {
    _activateTime = Time::Now();
    OnActivate();
}

void PooledItem::OnDeactivate() {
    // Without a pool the object is simply switched off.
    if (KeyedPool* pool = Pooling()) pool->Release(*this);
}

void PooledItem::LockItem(int influencer) {
    _influencer = influencer;
    Pooling()->LockItem(influencer, *this);
}

void PooledItem::UnlockItem() {
    // Cleared before the pool is called, so a nested call does nothing.
    if (_influencer != NoInfluencer) Pooling()->UnlockItem(std::exchange(_influencer, NoInfluencer), *this);
}

}  // namespace fernwick
