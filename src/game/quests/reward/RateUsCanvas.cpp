/*
 * Opens the rating dialog when a completed quest's id matches the one in the remote configuration,
 * and at most once in this component's life. Each of the three buttons ends in Hide; only yes
 * calls the publisher's rating popup first.
 */
#include "game/quests/reward/RateUsCanvas.h"

#include "game/publisher/Orsway.h"
#include "game/publisher/OrswayConfig.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"

namespace fernwick {

using Self = RateUsCanvas;

void RateUsCanvas::Describe(Schema<RateUsCanvas>& schema) {
    schema.Extends<Popup>()
        .Required("canvasGroup", &Self::_canvasGroup)
        .Required("yesButton", &Self::_yesButton)
        .Required("noButton", &Self::_noButton)
        .Required("closeButton", &Self::_closeButton);
}

void RateUsCanvas::Inject(Container& services) {
    // This override replaces the base's, so the base has to be called for its own services to be
    // filled.
    Popup::Inject(services);
    services.Fill(_questSystem);
}

void RateUsCanvas::OnEnable() {
    ListenWhileEnabled(_questSystem, &QuestSystem::OnQuestComplete, &Self::OnQuestComplete);
    ListenWhileEnabled(*_yesButton, &CustomButton::OnClick, &Self::RateAndClose);
    ListenWhileEnabled(*_noButton, &CustomButton::OnClick, &Self::Close);
    ListenWhileEnabled(*_closeButton, &CustomButton::OnClick, &Self::Close);
}

// An empty id in the remote document means that the game never asks.
void RateUsCanvas::OnQuestComplete(Quest& quest) {
    if (_wasShown) return;
    // Read at each completion instead of being kept from the start, so the comparison uses the
    // configuration as it then stands.
    const std::string& asked = OrswayConfig::RemoteConfig().rateUsQuestId;
    if (asked.empty() || asked != quest.QuestId()) return;
    _wasShown = true;
    Show();
}

void RateUsCanvas::RateAndClose() {
    Orsway::ShowRatePopup();
    Hide();
}

}  // namespace fernwick
