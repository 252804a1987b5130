#pragma once

#include "game/core/Game.h"

namespace engine {
class Text;
}

namespace fernwick {

/// A `Speedometer` that needs no system: it measures in its own update, and can show the figures on labels.
class SpeedometerLocal final : public Component {
public:
    static void Describe(Schema<SpeedometerLocal>& schema);

    float WorldLinearSpeed() const { return _worldLinearSpeed; }
    float LocalLinearSpeed() const { return _localLinearSpeed; }
    float WorldAngularSpeed() const { return _worldAngularSpeed; }
    float LocalAngularSpeed() const { return _localAngularSpeed; }
    /// These two are kept while it stands still.
    Vec3 DirectionGlobal() const { return _directionGlobal; }
    Vec3 DirectionLocal() const { return _directionLocal; }

private:
    void Awake() override;
    void Update() override;
    void MeasureTravel();
    void MeasureTurn();

    Ref<Text> _worldLinearSpeedDebug;
    Ref<Text> _localLinearSpeedDebug;
    Ref<Text> _worldAngularSpeedDebug;
    Ref<Text> _localAngularSpeedDebug;

    Pose _previousWorld;
    Pose _previousLocal;
    float _previousTime = 0;  ///< Of the last turn.
    float _worldLinearSpeed = 0;
    float _localLinearSpeed = 0;
    float _worldAngularSpeed = 0;
    float _localAngularSpeed = 0;
    Vec3 _directionGlobal;
    Vec3 _directionLocal;
};

}  // namespace fernwick
