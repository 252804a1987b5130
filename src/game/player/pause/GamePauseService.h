#pragma once

#include "engine/scene/services/Service.h"
#include "game/core/Game.h"
#include "game/core/features/FeatureEnabler.h"

namespace fernwick {

/// Stops game time and physics for as long as anybody holds a request. A key counts once.
class GamePauseService final : public Service {
public:
    /// After every pause and every resume.
    Event<> TimeScaleChanged;

    bool IsPaused() const { return !_featureEnabler.IsEnabled(); }
    void Request(std::string_view requestKey) { _featureEnabler.Disable(requestKey); }
    void Release(std::string_view requestKey) { _featureEnabler.Enable(requestKey); }

private:
    void Dispose() override;
    void Pause();
    void Resume();
    void Restore() const;

    FeatureEnabler _featureEnabler{[this] { Resume(); }, [this] { Pause(); }};
    float _previousTimeScale = 1.0f;
    bool _wasSimulating = true;
};

}  // namespace fernwick
