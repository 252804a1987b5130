#pragma once

#include <map>

#include "engine/scene/Prefab.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/pooling/keyed/PooledItem.h"

namespace fernwick {

/// The machinery of all pools that hand out objects by a type key; derive from `PoolingBase`.
/// With none free it grows if it may, or else takes back the longest-held item that allows it.
class KeyedPool : public Component {
public:
    /// Where an item is put when it is handed out switched on; new ones settle in a grid that starts here.
    static constexpr Vec3 ParkPosition{0, -5, 0};

    static void Describe(Schema<KeyedPool>& schema);

    /// Switches the item off, unlocks it and makes it free. It stays where it is, below whatever parent it has.
    void Release(PooledItem& item);
    /// Takes back from the free ones an item that went back by being switched off and that its owner has switched on
    /// again where it wants it, so that nobody else is handed it from there.
    void Reclaim(PooledItem& item);

    /// An influencer, named by any number, holds at most one locked item of each key; the first stays.
    void LockItem(int influencer, PooledItem& item);
    void UnlockItem(int influencer, const PooledItem& item);
    bool HasLocked(int influencer, ScriptableEnum key) const { return FindLocked(influencer, key) != nullptr; }

    /// Whether it has a template to make items of this key from.
    bool CanMake(ScriptableEnum key) const {
        const auto stock = _stocks.find(key.Value());
        return stock != _stocks.end() && stock->second.prefab;
    }
    int GetAllCount() const;
    int GetBusyCount() const { return GetBusyCountByTypes(BitFlags::All()); }
    int GetBusyCountByType(ScriptableEnum key) const { return static_cast<int>(BusyItems(key).size()); }
    int GetBusyCountByTypes(const BitFlags& include) const;
    bool HasBusyItems(const BitFlags& include) const { return GetBusyCountByTypes(include) > 0; }
    /// True from `maxItemCount` on, that number included.
    bool HasBusyItemsMoreThan(int maxItemCount, const BitFlags& include) const;

protected:
    using Items = std::vector<Ref<PooledItem>>;

    Ref<PooledItem> Take(ScriptableEnum key, bool forceActivate);
    Ref<PooledItem> TakeRandom(const BitFlags& include, bool forceActivate);
    Ref<PooledItem> FindLocked(int influencer, ScriptableEnum key) const;
    /// Those of one key or of all, without any that have been destroyed.
    Items BusyItems(std::optional<ScriptableEnum> key) const { return Collect(&Stock::busy, key); }
    Items AllItems(std::optional<ScriptableEnum> key) const { return Collect(&Stock::all, key); }

    /// Runs while the item still counts as free.
    virtual void BeforeHandOut(PooledItem&) {}

    void Inject(Container& services) override { services.Fill(_updates); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Stock {
        Asset<Prefab> prefab;  ///< Null for a key that only hand-placed items have.
        PoolingItemCount count;
        Items all;
        Items free;
        Items busy;  ///< In the order they were handed out.
    };

    void AddTemplate(const Asset<Prefab>& prefab);
    PooledItem& InstantiateItem(const Prefab& prefab);
    PooledItem& Park(PooledItem& item);
    Stock& LiveStock(int key);
    PooledItem* FindOrMakeFree(int key);
    void HandOut(PooledItem& item, bool forceActivate);
    Items Collect(Items Stock::*list, std::optional<ScriptableEnum> key) const;
    void Tick(float deltaTime);

    std::vector<Asset<Prefab>> _templates;
    PoolingItemCount _poolingItemCount;
    float _destroyExtraItemsCooldown = 3;  ///< Seconds between the destruction of two surplus items.
    int _spawnColumns = 100;

    Ref<PersistentUpdateService> _updates;
    UpdateHandle _updateHandle{this};
    std::map<int, Stock> _stocks;
    std::vector<int> _templateKeys;
    std::map<std::pair<int, int>, Ref<PooledItem>> _locks;  ///< By influencer and key.
    int _itemSpawnId = 0;
    float _destroyTimer = 0;
};

}  // namespace fernwick
