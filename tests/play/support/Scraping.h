#pragma once

#include "game/messes/scraper/ScrapperCleanablesContainer.h"
#include "play/support/Player.h"

// How a player scrapes gum or chocolate off with the scraper that Use brings.
namespace fernwick::test {

/// From where the player stands, one stroke over a patch: Use held on it for a moment, which brings the scraper.
inline void StrokeOver(Player& player, const ScrapperCleanablesContainer& patch) {
    player.LookAt(patch.Owner().Position());
    player.Wait(0.3f);
    player.Hold(Verb::Use);
    player.Wait(0.4f);
    player.Release(Verb::Use);
}

/// One stroke over a patch on the bar's lip, from a step before the bar.
inline void StrokeOverTheBarsLip(Player& player, const ScrapperCleanablesContainer& patch) {
    const Vec3 at = patch.Owner().Position();
    player.PlaceAt({at.x - 1.6f, 0, at.z + 0.5f}, 90);
    StrokeOver(player, patch);
}

}  // namespace fernwick::test
