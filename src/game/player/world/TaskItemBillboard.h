#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace fernwick {

/// The card that pops up over a task item and says what will open it.
class TaskItemBillboard final : public Component {
public:
    static void Describe(Schema<TaskItemBillboard>& schema);

    /// Puts it away at once, empty.
    void Initialize();
    void Show(std::string_view description, float progress);
    /// 0..1.
    void SetProgress(float progress);
    void Hide();

private:
    Ref<Text> _taskDescription;
    Ref<Image> _fill;
    float _animationDuration = 0.3f;  ///< Seconds of growing or shrinking.

    Tween _tween;
};

}  // namespace fernwick
