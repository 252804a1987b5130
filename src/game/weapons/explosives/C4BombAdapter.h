#pragma once

#include "game/weapons/explosives/ThrowExplosiveAdapter.h"

namespace fernwick {

class C4Bomb;

/// The hit button on the bomb: a tap starts its countdown and lobs it.
class C4BombAdapter final : public ThrowExplosiveAdapter {
public:
    static void Describe(Schema<C4BombAdapter>& schema);

private:
    void Awake() override;
    void SetOff() override;

    Ref<C4Bomb> _explosive;
};

}  // namespace fernwick
