/*
 * Works out who is inside one area, and who has come or gone since subscribers were last told.
 * `Of` copies the shape from the scene, `Query` fills the current result from the tree, and
 * `FindChanges` compares that with the published list. `RemoveAgent` keeps the published list
 * right when agents change their index.
 */
#include "game/spatial/distance/AreaOccupancy.h"

namespace fernwick {

QueryBatchParams QueryBatchParams::Of(const DistanceCheckArea& area) {
    const SceneObject& object = area.Owner();
    return {object.Position(), object.LocalScale(), object.Rotation(), area.FormType()};
}

void AreaOccupancy::Query(const KdTree& agents) {
    DetectedAgentsResults.clear();
    // Shrunk to nothing, as a thrown thing's wake is while it lies still, an area holds nobody.
    const bool hasRoom = shape.size != Vec3(0);
    if (hasRoom && shape.formType == AreaFormType::Box) {
        agents.QueryBox(shape.position, shape.size / 2.0f, shape.rotation, DetectedAgentsResults);
    } else if (hasRoom) {
        agents.QuerySphere(shape.position, shape.size.x / 2, DetectedAgentsResults);
    }
}

void AreaOccupancy::FindChanges() {
    InArea.clear();
    LeaveArea.clear();
    if (DetectedAgentsResults == PreviousDetectedAgentsResultsList) return;
    // `set_difference` needs both lists sorted. With 1, 3, 5 now and 1, 2, 5 before, 3 has entered
    // and 2 has left.
    std::ranges::set_difference(DetectedAgentsResults, PreviousDetectedAgentsResultsList, std::back_inserter(InArea));
    std::ranges::set_difference(PreviousDetectedAgentsResultsList, DetectedAgentsResults,
                                std::back_inserter(LeaveArea));
}

void AreaOccupancy::RemoveAgent(int removed, int formerLast) {
    if (WasPublishedInside(removed))
        PreviousDetectedAgentsResultsList.erase(std::ranges::lower_bound(PreviousDetectedAgentsResultsList, removed));
    // No index is higher than the former last, so it can only be at the back. Removing 2 from 2,
    // 4, 7 leaves 4, 7; then 7 is taken off and put in again as 2, which gives 2, 4. If the last
    // agent is itself the one removed, the erase above has already dealt with it.
    if (PreviousDetectedAgentsResultsList.empty() || PreviousDetectedAgentsResultsList.back() != formerLast) return;
    PreviousDetectedAgentsResultsList.pop_back();
    PreviousDetectedAgentsResultsList.insert(std::ranges::lower_bound(PreviousDetectedAgentsResultsList, removed),
                                             removed);
}

}  // namespace fernwick
