/*
 * Fills the unlock card and plays its lock animation. `SetData` sets the content, and `Show` opens
 * the card and starts the animation afresh.
 */
#include "game/hud/taskitems/TaskItemOpenPopup.h"

#include "engine/scene/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fernwick {

void TaskItemOpenPopup::Describe(Schema<TaskItemOpenPopup>& schema) {
    schema.Extends<PopupBase>()
        .Required("iconRenderer", &TaskItemOpenPopup::_iconRenderer)
        .Required("titleGlyph", &TaskItemOpenPopup::_titleGlyph)
        .Required("lockObject", &TaskItemOpenPopup::_lockObject)
        .Required("unlockObject", &TaskItemOpenPopup::_unlockObject)
        .Required("locksContainer", &TaskItemOpenPopup::_locksContainer);
}

void TaskItemOpenPopup::SetData(const Asset<Sprite>& icon, std::string_view objectName) {
    _iconRenderer->SetSprite(icon);
    _titleGlyph->SetText(fmt::format("{} unlocked", objectName));
}

void TaskItemOpenPopup::ChangeUnlockObjectState(bool unlocked) {
    _lockObject->SetActive(!unlocked);
    _unlockObject->SetActive(unlocked);
}

void TaskItemOpenPopup::Show() {
    PopupBase::Show();
    RestartRoutine(_unlockingRoutine, UnlockingRoutine());
}

Routine TaskItemOpenPopup::UnlockingRoutine() {
    // An earlier run may have been cut short with the lock open or enlarged, so everything is put
    // back first.
    _scaleTweener.Kill();
    ChangeUnlockObjectState(false);
    _locksContainer->SetLocalScale(Vector::One);
    co_await Seconds(0.6f);
    _scaleTweener = Tweens::Scale(*_locksContainer, 1.2f, 0.1f);
    // The locks swap at the largest size, 0.7 s in; shrinking back ends at 0.8 s. That last tween
    // is not awaited, which is why the next run kills it.
    co_await _scaleTweener;
    ChangeUnlockObjectState(true);
    _scaleTweener = Tweens::Scale(*_locksContainer, 1, 0.1f);
}

}  // namespace fernwick
