#pragma once

#include "engine/base/Curve.h"
#include "game/core/Game.h"
#include "game/core/update/UpdateHandle.h"

namespace engine {
class ArticulationBody;
}

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class PersistentUpdateService;
class Shark;
class SharkHoleCollider;

/// The shark's mouth as a hole that long things can be pushed into. While one of them lies along the mouth, the shark
/// bulges round it, puts its mouth's colliders away so that it can go in, and stiffens its body; everything in the
/// mouth is squeezed the thinner the deeper it is. When nothing lies along the mouth any longer, all of that is undone.
class SharkHoleCollidersUpdater final : public Component {
public:
    static void Describe(Schema<SharkHoleCollidersUpdater>& schema);

    const std::vector<Ref<SharkHoleCollider>>& CollidersInArea() const { return _collidersInArea; }
    bool IsHoleGrabbing() const { return !_collidersInArea.empty(); }
    bool IsDeformingActive() const { return _isDeformingActive; }

    /// 0..1 between the two stiffnesses of the hole's jointed parts.
    void ChangeStiffness(float target);
    /// The physics step; tests call it to step it on its own.
    void FixedStep(float deltaTime);
    /// Its step has left the frame's updates: nothing is in the mouth and the shark rests out of sight.
    bool IsOutOfTheFrame() const { return _outOfTheFrame; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgentEnter(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void ComeBack();
    void OnAgentLeave(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void Squeeze();

    Ref<DistanceCheckArea> _checkArea;
    Curve _scaleCurve;  ///< Squeeze by the distance from the area's middle, in the area's radii.
    float _minScale = 0.5f;
    Ref<Shark> _shark;
    float _dotCorrectThreshold = 0.75f;  ///< Least cosine between a thing's X axis and the mouth's.
    Vec2 _minMaxStiffness;
    Ref<SceneObject> _deformPoint;
    std::vector<Ref<ArticulationBody>> _holeArticulations;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<PersistentUpdateService> _persistentUpdateService;
    UpdateHandle _updateHandle{this};
    bool _outOfTheFrame = false;
    std::vector<Ref<SharkHoleCollider>> _collidersInArea;
    bool _isDeformingActive = false;
    float _targetScale = 1;
    float _areaRadius = 0;
};

}  // namespace fernwick
