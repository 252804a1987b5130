#pragma once

#include "engine/particles/ParticleSystem.h"
#include "game/core/Game.h"

namespace fernwick {

/// Drives a particle system by one value from 0 to 1: how hard water flows, how fast a tool works. It is a setting
/// of the component that owns it, which calls `Initialize` when it wakes.
class DynamicFx {
public:
    static void Describe(Schema<DynamicFx>& schema);

    /// Remembers the system's colour, makes room for its particles at the highest rate, and stops it.
    void Initialize();

    /// Also starts the system, or stops it emitting, as the value crosses 0.01.
    void UpdateRate(float rateStep);
    /// Starts the system again at its rate after its object was switched off and on, which stopped it.
    void Resume();
    void UpdateSize(float rateStep);
    void UpdateSpeed(float speedStep);
    /// Scales the alpha of the remembered colour.
    void UpdateFade(float alpha);
    void ChangeStartColor(Color color) { _fx->Settings().color = color; }
    void ChangePlayOnAwake(bool state) { _fx->SetPlayOnAwake(state); }

    float CurrentRate() const { return _currentRate; }
    /// The system's object, for placing the effect.
    SceneObject& Owner() const { return _fx->Owner(); }

private:
    Ref<ParticleSystem> _fx;
    // Each pair is for the values 0 and 1.
    float _minRate = 0;  ///< Particles per second.
    float _maxRate = 0;
    bool _affectSize = true;
    float _minSize = 0;  ///< Metres.
    float _maxSize = 0;
    bool _affectSpeed = true;
    Vec2 _minMaxSpeed;  ///< Metres per second.

    Color _startColor;
    float _currentRate = 0;
    bool _isPlaying = true;
};

}  // namespace fernwick
