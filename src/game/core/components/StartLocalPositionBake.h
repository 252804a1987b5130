#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Puts its object back where it woke, relative to its parent, every frame.
class StartLocalPositionBake final : public Component {
public:
    static void Describe(Schema<StartLocalPositionBake>& schema);

private:
    void Awake() override { _startLocalPos = Owner().LocalPosition(); }
    void Update() override;

    Vec3 _startLocalPos;
};

}  // namespace fernwick
