#pragma once

#include "game/core/Game.h"

namespace engine {
class Camera;
}  // namespace engine

namespace fernwick {

class TaskItem;
class TaskItemLogic;

/// Photographs the reward of every task item of the logic once, as the scene opens, and gives the picture to the
/// item as its icon, so that the cards show the very gadget on show. For the moment of its picture the reward stands
/// alone in a layer of its own, which nothing else is drawn or touched in; the camera sees it against a clear
/// background, from the same side of every reward. An item whose reward has nothing to see keeps the icon it was
/// given.
class TaskItemIconRenderer final : public Component {
public:
    static void Describe(Schema<TaskItemIconRenderer>& schema);

    /// Photographs the item's reward now; false when it has nothing to show.
    bool RenderIcon(TaskItem& item);

private:
    void CheckSettings();
    void Start() override;
    Routine RenderAll();

    Ref<TaskItemLogic> _taskItemLogic;
    Ref<engine::Camera> _camera;  ///< Kept disabled: it draws only when asked.
    int _resolution = 192;        ///< Pixels of each side.
    /// From the reward towards the camera, in the item's own space: in front of it and a little above.
    Vec3 _viewDirection{0.15f, 0.3f, 1};
    float _fill = 0.9f;  ///< How far towards the picture's edge the reward's box reaches, from its middle.
    std::string _studioLayerName = "Studio";
    int _studioLayer = -1;

    RoutineHandle _rendering;
};

}  // namespace fernwick
