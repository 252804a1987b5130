#pragma once

#include "engine/base/Gradient.h"
#include "engine/render/renderers/Renderer.h"
#include "game/core/Game.h"

namespace fernwick {

/// How a stroboscope swings and flashes.
struct StroboscopeSettings {
    static void Describe(Schema<StroboscopeSettings>& schema);

    float rotateSpeed = 1;      ///< Swings a second, at the top of the sine.
    Vec3 rotateAngle;           ///< Degrees. The head swings from the negative of this to this.
    float startRotateTime = 0;  ///< Swings done at the start; 2 is there and back.
    float sinTimeStrength = 0;  ///< Radians a second of the sine that speeds the swing up and slows it down.
    Gradient stroboLineGradientA;
    Gradient stroboLineGradientB;
    float colorChangeSpeed = 1;     ///< Passes through the gradients a second.
    bool alphaSwitch = true;        ///< Without it the beams never light.
    float alphaSwitchDuration = 1;  ///< Seconds between flashes, drawn as the fixture wakes.
    float alphaShadow = 0.15f;      ///< Opacity of the spots on the floor.
};

/// A swinging head with two beams that take turns. It only describes the fixture: the `StroboscopesLogic` above it
/// moves and draws it.
class Stroboscope final : public Component {
public:
    static void Describe(Schema<Stroboscope>& schema);

    /// Beam A and beam B.
    static constexpr int BeamCount = 2;

    const StroboscopeSettings& Settings() const { return _settings; }
    SceneObject& RotateCenter() const { return *_rotateCenter; }
    Renderer& StroboLine(int beam) const { return beam == 0 ? *_stroboLineA : *_stroboLineB; }
    SceneObject& RaycastOrigin(int beam) const { return beam == 0 ? *_raycastOriginA : *_raycastOriginB; }

    /// Colours the fixture's own renderers, for one that shows them. A is lit while the state is true, else B.
    void UpdatePropertyBlock(bool alphaSwitchState, Color colorA, Color colorB, Color shadowColorA, Color shadowColorB);
    /// Aims the two rays at points in the world.
    void CalculateOrigins(Vec3 targetA, Vec3 targetB);

private:
    void Awake() override;

    Ref<SceneObject> _rotateCenter;  ///< The head. At rest it must coincide with the fixture.
    Ref<Renderer> _stroboLineA;
    Ref<Renderer> _stroboLineB;
    Ref<Renderer> _stroboShadowA;
    Ref<Renderer> _stroboShadowB;
    Ref<SceneObject> _raycastOriginA;  ///< A child of the head that faces along the beam.
    Ref<SceneObject> _raycastOriginB;
    StroboscopeSettings _settings;
    bool _startRandomRotate = false;
    Vec2 _alphaSwitchDurationRandomize;  ///< The seconds between flashes are drawn from this range, once.
};

}  // namespace fernwick
