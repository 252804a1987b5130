/*
 * Keeps a stock of ready-made items for each key and lends them out. Awake makes the copies and
 * Park enters them as free; Take and TakeRandom choose one through FindOrMakeFree, and HandOut
 * moves it to the busy list until Release brings it back. A stock's `all` list holds free and busy
 * items alike. Items destroyed elsewhere leave null references behind, which LiveStock sweeps out
 * before a choice is made. Tick thins out free items above the normal count.
 */
#include "game/pooling/keyed/KeyedPool.h"

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "game/core/activity/ISleepingBatchElement.h"

namespace fernwick {
namespace {

constexpr float GridSpacing = 1.5f;
constexpr float SettleTime = 0.1f;
/// The pool fills itself before anybody who might ask it wakes.
constexpr int EarlyOrder = -100;

/// Gives a new item's components time to start before it is put away.
Routine SettleRoutine(PooledItem& item) {
    co_await Seconds(SettleTime);
    item.Owner().SetActive(false);
}

}  // namespace

void KeyedPool::Describe(Schema<KeyedPool>& schema) {
    schema.ExecutionOrder(EarlyOrder)
        .Field("templates", &KeyedPool::_templates)
        .Field("poolingItemCount", &KeyedPool::_poolingItemCount)
        .Field("destroyExtraItemsCooldown", &KeyedPool::_destroyExtraItemsCooldown)
        .Field("spawnColumns", &KeyedPool::_spawnColumns);
}

void KeyedPool::Awake() {
    for (const Asset<Prefab>& prefab : _templates) Guarded("KeyedPool", [&] { AddTemplate(prefab); });
}

void KeyedPool::OnEnable() {
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &KeyedPool::Tick}, _updateHandle, false);
}

void KeyedPool::OnDisable() { _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle); }

// A template's key and sizing can only be read off an instance, so the first is made before it is known to be wanted.
void KeyedPool::AddTemplate(const Asset<Prefab>& prefab) {
    PooledItem& first = InstantiateItem(*prefab);
    const int key = first.Key().Value();
    const PoolingItemCount count = first.OverrideItemCount() ? *first._poolingItemCount : _poolingItemCount;

    _templateKeys.push_back(key);
    // A second template with the same key leaves the first one's prefab and limits in place,
    // though its own copies are still parked in that stock. Extra items are made from the first
    // prefab.
    if (Stock& stock = _stocks[key]; stock.prefab) {
        Log::Error("You tried to add prefab {} with type {}.\nBut such type already exists with prefab {}",
                   prefab->Name(), key, stock.prefab->Name());
    } else {
        stock.prefab = prefab;
        stock.count = count;
        // Room for as many as it may grow to, so that handing them out and taking them back takes no new memory.
        const auto most =
            static_cast<size_t>(Max(count.CountOfEachItem, count.InstantiateExtraItems ? count.MaxCountOfEachItem : 0));
        // With a count of 5 and a maximum of 8, each list gets room for 8 if extra items are
        // allowed and for 5 if not.
        for (Items* items : {&stock.all, &stock.free, &stock.busy}) items->reserve(most);
    }

    // The instance was needed just to read the key. The stock keeps its prefab, so a later request
    // can still make an item if extras are allowed.
    if (count.CountOfEachItem < 1) return first.Owner().Destroy();
    Park(first);
    for (int i = 1; i < count.CountOfEachItem; ++i) Park(InstantiateItem(*prefab));
}

PooledItem& KeyedPool::InstantiateItem(const Prefab& prefab) {
    SceneObject& object = InstantiateInactive(prefab, &Owner());
    if (PooledItem* item = object.GetComponent<PooledItem>()) return *item;
    // Fail does not come back, so the useless object has to go first.
    object.Destroy();
    prefab.Description().Fail("a pool's template needs a pooling item on its root");
}

PooledItem& KeyedPool::Park(PooledItem& item) {
    // Lays parked items out in rows: with 4 columns, number 6 lands in row 1, column 2, which is 3
    // along x and 1.5 along z from ParkPosition. Max keeps a column count of 0 from dividing by
    // zero.
    const auto [row, column] = std::div(_itemSpawnId++, Max(_spawnColumns, 1));
    Stock& stock = _stocks[item.Key().Value()];
    stock.all.push_back(item);
    item.MarkAsPoolInstantiated();
    item.Owner().SetPosition(ParkPosition + Vec3(column, 0, row) * GridSpacing);
    item.Owner().SetActive(true);
    // The item counts as free from here on, though it stays active until SettleRoutine ends.
    // HandOut stops its routines, or one taken within that time would be switched off in its
    // holder's hands.
    AddOnce(stock.free, Ref(item));
    if (item.Owner().IsActive()) item.StartRoutine(SettleRoutine(item));
    return item;
}

KeyedPool::Stock& KeyedPool::LiveStock(int key) {
    // An unknown key gets an empty stock here. Having no prefab is what marks it for
    // FindOrMakeFree.
    Stock& stock = _stocks[key];
    for (Items* items : {&stock.all, &stock.free, &stock.busy}) std::erase(*items, nullptr);
    return stock;
}

Ref<PooledItem> KeyedPool::Take(ScriptableEnum key, bool forceActivate) {
    PooledItem* item = FindOrMakeFree(key.Value());
    if (item) HandOut(*item, forceActivate);
    return item;
}

Ref<PooledItem> KeyedPool::TakeRandom(const BitFlags& include, bool forceActivate) {
    // Guests take crumbs and litter from here all evening: the keys are listed on the stack.
    std::array<int, BitFlags::TotalBits> picked;
    size_t count = 0;
    std::span<const int> keys = _templateKeys;
    // All() means the keys that have templates. Any other mask is spelled out bit by bit, and
    // `picked` has a place for each possible bit.
    if (include != BitFlags::All()) {
        include.ForEachSetBit([&](int key) { picked[count++] = key; });
        keys = std::span(picked).first(count);
    }
    if (keys.empty()) return nullptr;

    // The search starts at a random key and wraps: with three keys and a start of 2 it looks at 2,
    // 0, 1. If none has a free item, step ends at 3 and the index returns to 2, so the starting
    // key is the one that may grow or reuse.
    const size_t start = Random::Range(0, keys.size());
    size_t step = 0;
    while (step < keys.size() && LiveStock(keys[(start + step) % keys.size()]).free.empty()) ++step;

    PooledItem* item = FindOrMakeFree(keys[(start + step) % keys.size()]);
    if (item) HandOut(*item, forceActivate);
    return item;
}

// Tries the least disturbing way first: a random free item, then a new one while the stock is
// below its maximum, then a busy one that allows itself to be taken. Null means that all three
// failed; a key with nothing free and no template throws.
PooledItem* KeyedPool::FindOrMakeFree(int key) {
    Stock& stock = LiveStock(key);
    if (!stock.free.empty()) return Random::Pick(stock.free);
    if (!stock.prefab) throw std::out_of_range(fmt::format("{} has no template of type {}", Owner().Name(), key));
    if (stock.count.InstantiateExtraItems && std::ssize(stock.all) < stock.count.MaxCountOfEachItem) {
        return &Park(InstantiateItem(*stock.prefab));
    }

    const auto reusable = std::ranges::find_if(stock.busy, [](PooledItem* item) { return item->CanForceReuse(); });
    if (reusable == stock.busy.end()) return nullptr;
    PooledItem& item = **reusable;
    // A full release lets the old holder's OnRelease handlers run before the item goes to the next
    // one.
    Release(item);
    return &item;
}

void KeyedPool::HandOut(PooledItem& item, bool forceActivate) {
    item.StopAllRoutines();
    ++item._handOuts;
    BeforeHandOut(item);
    Stock& stock = _stocks[item.Key().Value()];
    std::erase(stock.free, Ref(item));
    AddOnce(stock.busy, Ref(item));

    SceneObject& object = item.Owner();
    if (forceActivate) {
        // It was given back by its parent going inactive, and could never be switched on below that.
        if (object.Parent() && !object.Parent()->IsActive()) object.SetParent(&Owner());
        object.SetPosition(ParkPosition);
        object.SetActive(true);
        if (item._activity && !item._activity->IsActive()) item._activity->ActivateObject();
    }
    // Below this point the elements are woken, which has to wait if the item is still inactive.
    if (!object.IsActive()) return;
    for (ISleepingBatchElement* element : FoundInChildren<ISleepingBatchElement>(object, Inactive::Skip))
        element->ForceWake();
}

void KeyedPool::Release(PooledItem& item) {
    if (item.Owner().IsActiveSelf()) {
        // An enabled item comes back here from its own hook, and a holder may take it again before that returns.
        const bool releasesItself = item.IsActiveAndEnabled();
        const Stock& stock = _stocks[item.Key().Value()];
        item.Owner().SetActive(false);
        // Switching off an enabled item runs a nested Release, which finds it inactive and does
        // the whole job. If it is now free, or active again with a new holder, nothing is left to
        // do, and going on could put a borrowed item back on the free list.
        if (releasesItself && (item.Owner().IsActiveSelf() || std::ranges::count(stock.free, Ref(item)))) return;
    }
    Stock& stock = _stocks[item.Key().Value()];
    AddOnce(stock.free, Ref(item));
    std::erase(stock.busy, Ref(item));
    item.UnlockItem();
    // The handlers are taken out before they are called, so they serve one loan, and any added
    // meanwhile wait for the next release.
    std::exchange(item.OnRelease, {})();
}

// Marks a free item as busy without the other steps of HandOut. One that is not on the free list
// is left as it is.
void KeyedPool::Reclaim(PooledItem& item) {
    Stock& stock = _stocks[item.Key().Value()];
    if (!std::erase(stock.free, Ref(item))) return;
    AddOnce(stock.busy, Ref(item));
}

void KeyedPool::LockItem(int influencer, PooledItem& item) {
    Ref<PooledItem>& locked = _locks[{influencer, item.Key().Value()}];
    // The first lock for an influencer and type holds. Another item replaces it once it has been
    // unlocked or its item is gone.
    if (!locked) locked = item;
}

void KeyedPool::UnlockItem(int influencer, const PooledItem& item) { _locks.erase({influencer, item.Key().Value()}); }

Ref<PooledItem> KeyedPool::FindLocked(int influencer, ScriptableEnum key) const {
    const auto found = _locks.find({influencer, key.Value()});
    return found != _locks.end() ? found->second : nullptr;
}

// `list` chooses which of a stock's lists to gather, and no key means all stocks. Being const, it
// drops dead references from the copy and not from the stock.
KeyedPool::Items KeyedPool::Collect(Items Stock::*list, std::optional<ScriptableEnum> key) const {
    Items items;
    for (const auto& [stockKey, stock] : _stocks) {
        if (!key || *key == stockKey) items.insert(items.end(), (stock.*list).begin(), (stock.*list).end());
    }
    std::erase(items, nullptr);
    return items;
}

int KeyedPool::GetAllCount() const { return static_cast<int>(AllItems(std::nullopt).size()); }

int KeyedPool::GetBusyCountByTypes(const BitFlags& include) const {
    int count = 0;
    for (const auto& [key, stock] : _stocks) {
        if (stock.busy.empty() || !include.HasFlagByIndex(key)) continue;
        // LiveStock has not swept this list, so destroyed items are passed over in the count.
        count += static_cast<int>(std::ranges::count_if(stock.busy, [](PooledItem* item) { return item != nullptr; }));
    }
    return count;
}

bool KeyedPool::HasBusyItemsMoreThan(int maxItemCount, const BitFlags& include) const {
    // Reaching the limit is enough: 3 busy items with a limit of 3 give true. With a limit of 0
    // and nothing busy, the answer is true just when the mask covers a key that has a template.
    const bool knowsAny = std::ranges::any_of(_templateKeys, [&](int key) { return include.HasFlagByIndex(key); });
    const int busy = GetBusyCountByTypes(include);
    return busy >= maxItemCount && (busy > 0 || knowsAny);
}

void KeyedPool::Tick(float deltaTime) {
    // The tick that brings the timer up to the cooldown still returns; the next one does the work.
    if (_destroyTimer < _destroyExtraItemsCooldown) {
        _destroyTimer += deltaTime;
        return;
    }
    _destroyTimer = 0;
    for (const int key : _templateKeys) {
        Stock& stock = LiveStock(key);
        const PoolingItemCount& count = stock.count;
        if (!count.InstantiateExtraItems || !count.DestroyExtraItems) continue;
        // An item can go only if it is free and the stock is above its normal count, so with a
        // count of 5 the fifth item stays.
        if (stock.free.empty() || std::ssize(stock.all) <= count.CountOfEachItem) continue;

        const Ref<PooledItem> surplus = stock.free.front();
        std::erase(stock.all, surplus);
        std::erase(stock.free, surplus);
        // One item at most goes in each round. Keys are visited in template order, so a later key
        // waits while an earlier one has surplus to give.
        return surplus->Owner().Destroy();
    }
}

}  // namespace fernwick
