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
    // Both run on a worker: first who is inside, then how that differs from what was published.
    void Query(const KdTree& agents);
    void FindChanges();
    bool IsChanged() const { return !InArea.empty() || !LeaveArea.empty(); }
    bool WasPublishedInside(int agent) const {
        return std::ranges::binary_search(PreviousDetectedAgentsResultsList, agent);
    }
    /// Follows the removal of an agent, into whose place the last one has moved.
    void RemoveAgent(int removed, int formerLast);

    QueryBatchParams shape;
    std::vector<int> DetectedAgentsResults;  ///< Found inside by the last query.
    /// Inside when subscribers were last told. It changes only then, so a result that is dropped is simply found again.
    std::vector<int> PreviousDetectedAgentsResultsList;
    std::vector<int> InArea;     ///< Found now, and not inside before.
    std::vector<int> LeaveArea;  ///< Inside before, and not found now.
};

}  // namespace fernwick
