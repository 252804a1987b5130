#pragma once

#include "engine/scene/tweens/Tween.h"
#include "engine/ui/Image.h"
#include "game/progress/income/IncomePanelData.h"

namespace fernwick {

/// One toast: it pops up with an income's icon, stays a moment and shrinks away. Each command overrules the last.
class IncomeDetectedPopupPanel final : public Component {
public:
    static void Describe(Schema<IncomeDetectedPopupPanel>& schema);

    void Show(const IncomePanelData& data, Vec3 localPosition);
    /// Shrinks away early.
    void HideForReuse();
    void MoveToSlot(Vec3 localPosition, float duration);
    /// Without `OnHidden`.
    void StopAndHideImmediate();

    /// Raised when it has shrunk away.
    Event<IncomeDetectedPopupPanel&> OnHidden;

private:
    void Inject(Container&) override { _shownScale = _scaleTarget->LocalScale(); }
    void OnDisable() override;

    Ref<Image> _icon;
    Ref<SceneObject> _scaleTarget;
    float _showDuration = 0.2f;
    float _visibleDuration = 1.4f;  ///< Seconds of real time.
    float _hideDuration = 0.2f;

    Vec3 _shownScale;
    /// Whichever of growing, waiting and shrinking it is at.
    Tween _stage;
    Tween _moveTween;
};

}  // namespace fernwick
