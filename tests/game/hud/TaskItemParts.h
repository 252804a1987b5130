#pragma once

#include <string>
#include <string_view>

namespace fernwick {

/// The parts of one reward case, as members of its "children": the socket, the reward on show in it, the barrier
/// before it, the spot to look at, the label and the `TaskItem` as "Item", shown as `objectName` and saved as `saveId`.
/// The condition that opens it, and anything else, the caller puts beside them.
inline std::string TaskItemParts(std::string_view objectName, std::string_view saveId) {
    std::string parts = R"(
        "Socket": {"components": {"SocketSimple": {}}},
        "Reward": {"components": {"RigidBody": {"kinematic": true}, "BoxCollider": {}, "Pickup": {}}},
        "Barrier": {},
        "Look": {"components": {"EventHoverable": {}}},
        "Label": {"prefab": "ui/world", "children": {
            "Text": {"prefab": "ui/label"}, "Fill": {"components": {"RectTransform": {}, "Image": {}}}},
            "components": {"TaskItemBillboard": {"taskDescription": "Text", "fill": "Fill"}}},
        "Item": {"components": {"TaskItem": {"pickups": ["../Reward"], "socketBase": "../Socket",
            "billboard": "../Label", "lookAtHoverable": "../Look", "blockSphere": "../Barrier",
            "objectName": ")";
    parts.append(objectName).append(R"(", "saveId": ")").append(saveId).append(R"("}}})");
    return parts;
}

}  // namespace fernwick
