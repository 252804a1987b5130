#pragma once

#include "engine/ui/Image.h"
#include "game/core/Game.h"

namespace fernwick {

/// A bar that fills, such as "ui/progress_bar".
class ProgressBar final : public Component {
public:
    static void Describe(Schema<ProgressBar>& schema);

    /// Clamped to 0..1.
    void SetProgress(float progress) { _fillImage->SetFillAmount(progress); }
    void Show() { Owner().SetActive(true); }
    void Hide() { Owner().SetActive(false); }

private:
    Ref<Image> _fillImage;
};

}  // namespace fernwick
