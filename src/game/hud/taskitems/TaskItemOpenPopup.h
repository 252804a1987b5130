#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/hud/notices/PopupBase.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace fernwick {

/// A card over the cases that names an item just unlocked, with its icon and a lock that springs open.
class TaskItemOpenPopup final : public PopupBase {
public:
    static void Describe(Schema<TaskItemOpenPopup>& schema);

    void SetData(const Asset<Sprite>& icon, std::string_view objectName);
    void ChangeUnlockObjectState(bool unlocked);
    void Show() override;

private:
    Routine UnlockingRoutine();

    Ref<Image> _iconRenderer;
    Ref<Text> _titleGlyph;
    Ref<SceneObject> _lockObject;    ///< The closed lock.
    Ref<SceneObject> _unlockObject;  ///< The open lock.
    Ref<SceneObject> _locksContainer;

    RoutineHandle _unlockingRoutine;
    Tween _scaleTweener;
};

}  // namespace fernwick
