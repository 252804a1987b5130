#pragma once

#include "game/core/Game.h"
#include "game/core/features/FeatureEnabler.h"

namespace fernwick {

/// Says when it is time for the next advertisement break. It counts game time, so a pause holds it off.
class InterstitialService final : public Component {
public:
    static void Describe(Schema<InterstitialService>& schema);

    /// The cooldown is over and there is something to show. The next one begins with `StartTimer`.
    Event<> ShowInterstitial;
    Event<> InterstitialDisabled;

    /// No breaks while anybody holds a request. A full cooldown follows the last release.
    void Disable(std::string_view requestor) { _featureEnabler.Disable(requestor); }
    void Enable(std::string_view requestor) { _featureEnabler.Enable(requestor); }
    bool Enabled() const { return _featureEnabler.IsEnabled(); }

    void StartTimer();
    void StopTimer() { _cooldown.Stop(); }

    bool IsInterstitialShowing() const { return _isInterstitialShowing; }
    void NotifyInterstitialShowing() { _isInterstitialShowing = true; }
    void NotifyInterstitialComplete() { _isInterstitialShowing = false; }

private:
    void Start() override;
    void OnSuppressed();
    Routine CooldownRoutine();

    FeatureEnabler _featureEnabler{[this] { StartTimer(); }, [this] { OnSuppressed(); }};
    float _interstitialDelaySeconds = 60;
    RoutineHandle _cooldown;
    bool _isInterstitialShowing = false;
};

}  // namespace fernwick
