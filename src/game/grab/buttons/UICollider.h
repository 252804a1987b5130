#pragma once

#include "game/core/Game.h"
#include "game/grab/hand/HandType.h"

namespace fernwick {

/// A finger tip that can push a `UIButton`.
class UICollider final : public Component {
public:
    static void Describe(Schema<UICollider>& schema);

    HandType Hand() const { return _hand; }
    /// Where it was at the end of the last frame.
    Vec3 PreviousPosition() const { return _previousPosition; }

private:
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override { _previousPosition = Owner().Position(); }

    HandType _hand = HandType::Right;

    Vec3 _previousPosition;
};

}  // namespace fernwick
