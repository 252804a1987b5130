#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// A ball's shadow on the cloth: it keeps below the ball as the ball rolls, without turning with it.
class BilliardBallShadow final : public Component {
public:
    static void Describe(Schema<BilliardBallShadow>& schema) { schema.NoSettings(); }

private:
    void Awake() override;
    void LateUpdate() override;

    Vec3 _worldOffset;
    Quat _worldRotation;
};

}  // namespace fernwick
