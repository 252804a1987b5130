/*
 * Shows or hides the panel through its canvas group and puts numbers and power into its widgets.
 * Without a group or a power bar, the calls that need it do nothing.
 */
#include "game/vip/presentation/VipRoomCanvas.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/panel/PanelText.h"

namespace fernwick {

void VipRoomCanvas::Describe(Schema<VipRoomCanvas>& schema) {
    using Self = VipRoomCanvas;
    schema.Field("canvasGroup", &Self::_canvasGroup)
        .Field("powerBar", &Self::_powerBar)
        .Field("scoreText", &Self::_scoreText)
        .Field("bestText", &Self::_bestText)
        .Field("scoreFormat", &Self::_scoreFormat)
        .Field("bestFormat", &Self::_bestFormat);
}

void VipRoomCanvas::Show() {
    if (_canvasGroup) _canvasGroup->SetVisible(true);
}

void VipRoomCanvas::Hide() {
    if (_canvasGroup) _canvasGroup->SetVisible(false);
}

void VipRoomCanvas::SetScore(int value) { WriteFormatted(_scoreText, _scoreFormat, value); }
void VipRoomCanvas::SetBestScore(int value) { WriteFormatted(_bestText, _bestFormat, value); }

void VipRoomCanvas::SetPower(float normalized) {
    if (!_powerBar) return;
    const float fill = Clamp01(normalized);
    // Compared after clamping, so a power that goes from 1.3 to 1.1 stays at 1 and writes nothing.
    // This lets a caller pass the power every frame.
    if (_powerBar->FillAmount() != fill) _powerBar->SetFillAmount(fill);
}

}  // namespace fernwick
