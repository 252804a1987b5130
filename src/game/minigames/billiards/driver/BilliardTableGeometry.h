#pragma once

#include "game/core/Game.h"
#include "game/minigames/billiards/simulation/BilliardSimulation.h"

namespace fernwick {

class BilliardAimArea;
class BilliardSideCollider;

/// The table's cushions and pockets as the billiards game's simulation sees them: each cushion's face and body, each
/// pocket's middle, and a rectangle round them all, in the table's plane (x the world's X, y its Z).
class BilliardTableGeometry final : public Component {
public:
    static void Describe(Schema<BilliardTableGeometry>& schema);

    void Bake(float pocketCaptureRadius, float boundsMargin, float railRestitution);
    /// The middle of the first `railCount` cushions' boxes, in the table's plane.
    Vec2 ComputeTableCenter(size_t railCount) const;

    const std::vector<BilliardRailSegment>& RailSegments() const { return _railSegments; }
    const std::vector<BilliardRailBox>& RailBoxes() const { return _railBoxes; }
    const std::vector<BilliardPocket>& Pockets() const { return _pockets; }
    const Rect& TableBounds() const { return _tableBounds; }
    bool IsBaked() const { return _isBaked; }

private:
    std::vector<Ref<BilliardSideCollider>> _rails;
    std::vector<Ref<BilliardAimArea>> _pocketAreas;

    std::vector<BilliardRailSegment> _railSegments;
    std::vector<BilliardRailBox> _railBoxes;
    std::vector<BilliardPocket> _pockets;
    Rect _tableBounds;
    bool _isBaked = false;
};

}  // namespace fernwick
