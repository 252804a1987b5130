/*
 * Gives each item a place of its own from a fixed list. `Attach` books the first free point,
 * `AttachPointFor` finds it again when the joint is made, and the booking ends with the release.
 */
#include "game/grab/sockets/SocketJointMultiple.h"

namespace fernwick {

void SocketJointMultiple::Describe(Schema<SocketJointMultiple>& schema) {
    schema.Extends<SocketJointBase>().Required("attachPoints", &SocketJointMultiple::_attachPoints);
}

Ref<SceneObject> SocketJointMultiple::GetAttachTransform() const {
    for (const Ref<SceneObject>& point : _attachPoints) {
        const auto takesIt = [&](const auto& entry) { return entry.first && entry.second == point; };
        if (std::ranges::none_of(_usedAttachPoints, takesIt)) return point;
    }
    return nullptr;
}

SceneObject& SocketJointMultiple::AttachPointFor(const Socketable& socketable) const {
    for (const auto& [item, point] : _usedAttachPoints) {
        if (item == &socketable) return *point;
    }
    const Ref<SceneObject> free = GetAttachTransform();
    // A reference has to be returned, so a full rack answers with the socket's own attach point.
    return free ? *free : AttachPoint();
}

void SocketJointMultiple::Attach(Socketable& socketable, bool force, SceneObject* anchor) {
    const Ref<SceneObject> point = GetAttachTransform();
    if (!point || Holds(socketable)) return;
    // Booked before the glide, so that the item's lookups already find this point and the next
    // item gets another.
    _usedAttachPoints[socketable] = point;
    GlideIn(socketable, force, anchor, false);
}

}  // namespace fernwick
