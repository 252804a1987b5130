/*
 * Sends one analytics event when the player's health first runs out. The health is looked up as an
 * optional service, and without it nothing is listened to or sent.
 */
#include "game/actors/body/health/PlayerDeathAnalyticsReporter.h"

#include "game/actors/body/health/HealthContainer.h"
#include "game/publisher/analytics/MobileCustomAnalytics.h"

namespace fernwick {

void PlayerDeathAnalyticsReporter::Inject(Container& services) {
    services.Fill(_analytics);
    _playerHealth = services.TryResolve<HealthContainer>();
}

void PlayerDeathAnalyticsReporter::Initialize() {
    if (_playerHealth) _playerHealth->OnKilled.Add(this, &PlayerDeathAnalyticsReporter::OnKilled);
}

void PlayerDeathAnalyticsReporter::Dispose() {
    if (_playerHealth) _playerHealth->OnKilled.RemoveAll(this);
}

void PlayerDeathAnalyticsReporter::OnKilled() {
    // Unsubscribing here is what keeps later knockouts from being sent.
    _playerHealth->OnKilled.RemoveAll(this);
    _analytics->SendPlayerDeathEvent();
}

}  // namespace fernwick
