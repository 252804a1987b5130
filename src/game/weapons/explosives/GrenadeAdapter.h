#pragma once

#include "game/weapons/explosives/ThrowExplosiveAdapter.h"

namespace fernwick {

class Grenade;

/// The hit button on the grenade: a tap pulls the pin and lobs it.
class GrenadeAdapter final : public ThrowExplosiveAdapter {
public:
    static void Describe(Schema<GrenadeAdapter>& schema);

private:
    void Awake() override;
    void SetOff() override;

    Ref<Grenade> grenade;
};

}  // namespace fernwick
