#include "game/spatial/distance/AreaOccupancy.h"

namespace fernwick {

QueryBatchParams QueryBatchParams::Of(const DistanceCheckArea& area) {
    const SceneObject& object = area.Owner();
    return {object.Position(), object.LocalScale(), object.Rotation(), area.FormType()};
}

void AreaOccupancy::Measure(const KdTree& agents) {
    detected.clear();
    // Shrunk to nothing, as a thrown thing's wake is while it lies still, an area holds nobody.
    const bool hasRoom = shape.size != Vec3(0);
    if (hasRoom && shape.formType == AreaFormType::Box) {
        agents.QueryBox(shape.position, shape.size / 2.0f, shape.rotation, detected);
    } else if (hasRoom) {
        agents.QuerySphere(shape.position, shape.size.x / 2, detected);
    }

    inArea.clear();
    leaveArea.clear();
    if (detected == published) return;
    std::ranges::set_difference(detected, published, std::back_inserter(inArea));
    std::ranges::set_difference(published, detected, std::back_inserter(leaveArea));
}

void AreaOccupancy::RemoveAgent(int removed, int formerLast) {
    if (WasPublishedInside(removed)) published.erase(std::ranges::lower_bound(published, removed));
    if (published.empty() || published.back() != formerLast) return;
    published.pop_back();
    published.insert(std::ranges::lower_bound(published, removed), removed);
}

}  // namespace fernwick
