#pragma once

#include "game/core/Game.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/hud/hints/IStateHintable.h"

namespace fernwick {

/// Shows a marker of its own, filling and beating, over the mess that the state beside it is making. The marker stays
/// until the mess is cleaned.
class HintLauncherState final : public Component {
public:
    static void Describe(Schema<HintLauncherState>& schema);

private:
    void Inject(Container& services) override { services.Fill(_hintTargeter, _updates); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnStateStarted(const HintSpawnData& spawnData);
    void OnStateUpdated(float progress);
    void OnStateEnded();
    void Release();
    void BeginPulse();
    void StopPulse();
    void Step(float deltaTime);
    void SoundBeat(float deltaTime);

    Ref<HintTarget> _hintTarget;      ///< Optional.
    float _pulsePeakScale = 1.1f;     ///< Of the whole marker.
    float _pulseRiseDuration = 0.1f;  ///< Seconds.
    float _pulseFallDuration = 0.5f;  ///< Seconds.

    Ref<HintTargeter> _hintTargeter;
    Ref<PersistentUpdateService> _updates;

    UpdateHandle _updateHandle{this};
    Ref<IStateHintable> _state;
    Ref<IHintableTarget> _mess;
    Tween _pulse;
    Tween _settling;
    float _pulseElapsed = 0;
    bool _peakSoundArmed = false;
};

}  // namespace fernwick
