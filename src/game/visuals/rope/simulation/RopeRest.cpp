#include "game/visuals/rope/simulation/RopeRest.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"

namespace fernwick {
namespace {

/// Metres in a step. A rope that has settled still trembles by some hundredths of a millimetre as its segments and
/// the surfaces that it lies on take turns at rounding its particles' places; nobody sees that stop.
constexpr float StillMove = 5e-5f;
constexpr int StillStepsToRest = 50;
/// Beyond the rope's own reach, so that what comes near wakes it before its own look round would have found it.
constexpr float WakeMargin = 0.1f;

bool IsAsleep(const Collider& collider) {
    const Ref<PhysicsBody> body = collider.AttachedBody();
    return !body || body->IsSleeping();
}

}  // namespace

void RopeRest::AfterStep(const NativeRope& rope, float reach, LayerMask layers, bool collides) {
    float moved = _lastPositions.size() == rope.positions.size() ? 0 : Infinity;
    for (size_t i = 0; i < rope.positions.size() && moved <= StillMove; ++i)
        moved = Max(moved, MaxComponent(Abs(rope.positions[i] - _lastPositions[i])));
    _lastPositions = rope.positions;
    _stillSteps = moved <= StillMove ? _stillSteps + 1 : 0;
    if (_stillSteps < StillStepsToRest || rope.positions.empty()) return;

    _reach = Bounds::Around(rope.positions).Padded(reach + WakeMargin);
    _neighbourCount = 0;
    if (collides && !FindNeighbours(_neighbours, _neighbourCount, layers)) return;
    for (int i = 0; i < _neighbourCount; ++i) {
        if (!IsAsleep(*_neighbours[i])) return;
        _neighbourPoses[i] = _neighbours[i]->Owner().WorldPose();
    }
    _restPositions = rope.positions;
    _resting = true;
}

bool RopeRest::StaysAtRest(const NativeRope& rope, LayerMask layers, bool collides) {
    if (!_resting) return false;
    if (rope.positions != _restPositions) return false;
    if (!collides) return true;

    int count = 0;
    if (!FindNeighbours(_found, count, layers) || count != _neighbourCount) return false;
    const auto first = _neighbours.begin(), last = first + _neighbourCount;
    for (int i = 0; i < count; ++i) {
        const auto known = std::find(first, last, _found[i]);
        if (!_found[i] || known == last || !IsAsleep(*_found[i])) return false;
        if (_found[i]->Owner().WorldPose() != _neighbourPoses[known - first]) return false;
    }
    return true;
}

void RopeRest::Wake() {
    _resting = false;
    _stillSteps = 0;
}

bool RopeRest::FindNeighbours(std::span<Ref<Collider>> found, int& count, LayerMask layers) const {
    count = Physics::OverlapBounds(_reach, found, layers);
    return count < std::ssize(found);
}

}  // namespace fernwick
