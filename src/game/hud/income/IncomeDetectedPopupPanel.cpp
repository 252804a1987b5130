/*
 * Takes one toast through growing, waiting and shrinking. `_stage` holds whichever tween is
 * running, so a single kill is enough to interrupt it, while `_moveTween` slides the panel to
 * another slot without disturbing that cycle.
 */
#include "game/hud/income/IncomeDetectedPopupPanel.h"

#include "engine/scene/Tweens.h"

namespace fernwick {

void IncomeDetectedPopupPanel::Describe(Schema<IncomeDetectedPopupPanel>& schema) {
    using Self = IncomeDetectedPopupPanel;
    schema.Required("icon", &Self::_icon)
        .Required("scaleTarget", &Self::_scaleTarget)
        .Field("showDuration", &Self::_showDuration)
        .Field("visibleDuration", &Self::_visibleDuration)
        .Field("hideDuration", &Self::_hideDuration);
}

void IncomeDetectedPopupPanel::Show(const IncomePanelData& data, Vec3 localPosition) {
    StopAndHideImmediate();
    Owner().SetLocalPosition(localPosition);
    Owner().SetActive(true);
    _icon->SetSprite(data.incomeDetectIcon);
    _scaleTarget->SetLocalScale(Vector::Zero);
    // By default 0.2 s of growing, 1.4 s of waiting and 0.2 s of shrinking, 1.8 s in all.
    _stage = Tweens::Scale(*_scaleTarget, _shownScale, _showDuration).SetEase(Ease::OutBack).OnComplete([this] {
        _stage = Tweens::DelayedCall(this, _visibleDuration, [this] { HideForReuse(); });
    });
}

void IncomeDetectedPopupPanel::HideForReuse() {
    // Also cancels a wait still running, which would otherwise start the shrinking a second time.
    _stage.Kill();
    _stage = Tweens::Scale(*_scaleTarget, 0, _hideDuration).SetEase(Ease::InBack).OnComplete([this] {
        // Must come before `OnHidden`: the popup takes inactive panels for free ones, and may call
        // `Show` on this one inside the handler.
        StopAndHideImmediate();
        OnHidden(*this);
    });
}

void IncomeDetectedPopupPanel::MoveToSlot(Vec3 localPosition, float duration) {
    _moveTween.Kill();
    _moveTween = Tweens::LocalMove(Owner(), localPosition, duration);
}

void IncomeDetectedPopupPanel::StopAndHideImmediate() { Owner().SetActive(false); }

void IncomeDetectedPopupPanel::OnDisable() {
    _stage.Kill();
    _moveTween.Kill();
}

}  // namespace fernwick
