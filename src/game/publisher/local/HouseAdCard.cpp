/*
 * Runs one advertisement from countdown to close. Show fills in the texts and activates the card,
 * Update counts the time, and at the end OnWatched is raised before Close raises OnClosed. Closing
 * early skips OnWatched, and with it any reward tied to it.
 */
#include "game/publisher/local/HouseAdCard.h"

#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/frame/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fernwick {

void HouseAdCard::Describe(Schema<HouseAdCard>& schema) {
    schema.Required("progress", &HouseAdCard::_progress)
        .Required("countdown", &HouseAdCard::_countdown)
        .Required("tip", &HouseAdCard::_tip)
        .Required("tips", &HouseAdCard::_tips)
        .Field("duration", &HouseAdCard::_duration)
        .Required("rewardedCaption", &HouseAdCard::_rewardedCaption)
        .Required("plainCaption", &HouseAdCard::_plainCaption)
        .Method("Close", &HouseAdCard::Close);
}

void HouseAdCard::Show(bool rewarded) {
    _rewarded = rewarded;
    _tip->SetText(Random::Pick(_tips));
    ShowProgress();
    Owner().SetActive(true);
}

void HouseAdCard::Close() {
    // A second call finds the card inactive and returns, so OnClosed is not raised twice.
    // Deactivating comes before the event, so that listeners already see the card as gone.
    if (!Owner().IsActive()) return;
    Owner().SetActive(false);
    Owner().Destroy();
    OnClosed();
}

void HouseAdCard::OnEnable() { Engine::Current().GetClock().interrupted = true; }

void HouseAdCard::OnDisable() { Engine::Current().GetClock().interrupted = false; }

void HouseAdCard::Update() {
    // Unscaled time lets the countdown run on whatever the game's time scale is.
    _elapsed += Time::UnscaledDeltaTime();
    ShowProgress();
    if (_elapsed < _duration) return;
    OnWatched();
    Close();
}

void HouseAdCard::ShowProgress() {
    // Rounding up keeps "1" on the screen through the last second: 4.2 of 5 s elapsed leave 0.8,
    // shown as 1.
    const std::string secondsLeft = std::to_string(CeilToInt(_duration - _elapsed));
    _countdown->SetText(Replaced(_rewarded ? _rewardedCaption : _plainCaption, "{}", secondsLeft));
    _progress->SetFillAmount(_elapsed / _duration);
}

}  // namespace fernwick
