#pragma once

#include "game/grab/pickups/Pickup.h"
#include "game/pooling/effects/IObjectPooler.h"

namespace fernwick {

/// A few pickups that are handed out in turn, whether or not the oldest is still in use.
class PickupsPool final : public Component, public IObjectPooler {
public:
    static void Describe(Schema<PickupsPool>& schema);

    ObjectPoolType PoolType() const override { return _poolType; }
    /// Switched on, wherever it was left. Throws when the pool is empty.
    Pickup& GetPickup();

private:
    void Start() override;

    ObjectPoolType _poolType = ObjectPoolType::Default;
    bool _disableOnStart = true;
    std::vector<Ref<Pickup>> _pickups;

    size_t _next = 0;
};

}  // namespace fernwick
