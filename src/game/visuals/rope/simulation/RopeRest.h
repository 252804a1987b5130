#pragma once

#include "engine/physics/Query.h"
#include "game/visuals/rope/simulation/RopeData.h"

namespace engine {
class Collider;
}

namespace fernwick {

/// Lets a rope that has come to rest stop stepping until something could move it: a rope lying on a bench or hanging
/// between two posts would otherwise look round every particle and solve its segments in every frame for nothing.
///
/// It rests once no particle has moved more than a hair's breadth for a second of steps. It wakes as soon as one of
/// its particles is moved from outside (a pinned end whose anchor moved), or the colliders within its reach are not
/// the ones that were there as it came to rest, or one of them has moved or belongs to a body that is awake.
class RopeRest {
public:
    /// After each step. `reach` is how far from its particles the rope looks for colliders.
    void AfterStep(const NativeRope& rope, float reach, LayerMask layers, bool collides);
    /// Before each step, once the pre-processors have run: false wakes it.
    bool StaysAtRest(const NativeRope& rope, LayerMask layers, bool collides);
    bool IsResting() const { return _resting; }
    void Wake();

private:
    static constexpr int MaxNeighbours = 16;

    /// Fills `found` with what lies within the rope's reach; false when there is more than it can hold.
    bool FindNeighbours(std::span<Ref<Collider>> found, int& count, LayerMask layers) const;

    std::vector<Vec3> _lastPositions;
    std::vector<Vec3> _restPositions;
    Bounds _reach;
    std::array<Ref<Collider>, MaxNeighbours> _neighbours;
    std::array<Pose, MaxNeighbours> _neighbourPoses;
    std::array<Ref<Collider>, MaxNeighbours> _found;
    int _neighbourCount = 0;
    int _stillSteps = 0;
    bool _resting = false;
};

}  // namespace fernwick
