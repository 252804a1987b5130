#include "game/hud/notices/PopupBase.h"

namespace fernwick {

void PopupBase::Describe(Schema<PopupBase>& schema) {
    schema.Field("animationDuration", &PopupBase::_animationDuration)
        .Field("displayDuration", &PopupBase::_displayDuration);
}

void PopupBase::Start() {
    // A panel that was saved inactive starts only once it is shown, and must not hide itself then.
    if (!_hasBeenShown) Owner().SetActive(false);
}

void PopupBase::Show() {
    _hasBeenShown = true;
    KillTweens();
    Owner().SetLocalScale(Vector::Zero);
    Owner().SetActive(true);
    _currentTween = Tweens::Scale(Owner(), 1, _animationDuration).SetEase(Ease::OutBack).OnComplete([this] {
        _delayTween = Tweens::DelayedCall(this, _displayDuration, [this] { Hide(); });
    });
}

void PopupBase::Hide() {
    KillTweens();
    _currentTween = Tweens::Scale(Owner(), 0, _animationDuration).SetEase(Ease::InBack).OnComplete([this] {
        Owner().SetActive(false);
        OnHidden();
    });
}

void PopupBase::KillTweens() {
    _currentTween.Kill();
    _delayTween.Kill();
}

}  // namespace fernwick
