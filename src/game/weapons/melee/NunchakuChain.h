#pragma once

#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace fernwick {

class PersistentUpdateService;
class Pickup;

/// The chain between the nunchaku's two sticks: its links are laid every frame along a sagging curve from one handle
/// to the other, stretched when the handles are further apart than the links reach.
class NunchakuChain final : public Component, public IActivationHandler {
public:
    static constexpr int CurveResolution = 50;  ///< Samples of the arc-length table.

    static void Describe(Schema<NunchakuChain>& schema);

    void OnActivateObject() override { SetUpdateRegistered(true); }
    void OnDeactivateObject() override { SetUpdateRegistered(false); }

    /// Lays the links out along the curve between the handles as they are now.
    void UpdateChain();

    /// The curve's parameter at an arc length, from a table of lengths and parameters that start at 0.
    static float FindTAtLength(float targetLength, const std::vector<float>& arcLengths,
                               const std::vector<float>& tValues);
    /// A point and the derivative of the quadratic curve from `a` through the pull of `c` to `b`.
    static Vec3 GetBezierPoint(Vec3 a, Vec3 c, Vec3 b, float t);
    static Vec3 GetBezierTangent(Vec3 a, Vec3 c, Vec3 b, float t);

    Quat RotationOffset() const { return Euler(_rotationOffsetEuler); }
    Quat AlternateRotationOffset() const { return Euler(_alternateRotationOffsetEuler); }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override { SetUpdateRegistered(true); }
    void OnDestroy() override { SetUpdateRegistered(false); }
    void LateStep(float) { UpdateChain(); }
    void SetUpdateRegistered(bool registered);

    Ref<SceneObject> _handleA;
    Ref<SceneObject> _handleB;
    std::vector<Ref<SceneObject>> _chainLinks;
    float _curveHeight = 0.2f;     ///< Metres of sag at most.
    Vec3 _curveAxis = Vector::Up;  ///< The way it sags, in each handle's own space.
    Vec3 _rotationOffsetEuler{0};
    Vec3 _alternateRotationOffsetEuler{0};  ///< Turns every second link further.
    Vec3 _scaleAxis = Vector::Forward;      ///< Along which a link stretches.
    float _baseLength = 0.1f;               ///< Metres of one link at scale 1.
    float _minScale = 1;

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<Pickup> _pickup;
    std::vector<float> _arcLengths;
    std::vector<float> _tValues;
    UpdateHandle _lateUpdateHandle{this};
    bool _areUpdatesRegistered = false;
};

}  // namespace fernwick
