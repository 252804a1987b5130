#pragma once

#include "game/spatial/distance/DistanceCheckArea.h"
#include "game/spatial/distance/KdTree.h"

namespace fernwick {

/// An area's shape, copied from its object for the workers.
struct QueryBatchParams {
    static QueryBatchParams Of(const DistanceCheckArea& area);

    Vec3 position;
    Vec3 size;
    Quat rotation;
    AreaFormType formType = AreaFormType::Sphere;
};

/// Who is in one area. Agents go by their index, and every list rises.
struct AreaOccupancy {
    /// Finds who is inside, and how that differs from what was published. Runs on a worker.
    void Measure(const KdTree& agents);
    bool IsChanged() const { return !inArea.empty() || !leaveArea.empty(); }
    bool WasPublishedInside(int agent) const { return std::ranges::binary_search(published, agent); }
    /// Follows the removal of an agent, into whose place the last one has moved.
    void RemoveAgent(int removed, int formerLast);

    QueryBatchParams shape;
    std::vector<int> detected;
    /// Changes only when subscribers are told, so a result that is dropped is simply found again.
    std::vector<int> published;
    std::vector<int> inArea;
    std::vector<int> leaveArea;
};

}  // namespace fernwick
