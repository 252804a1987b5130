#pragma once

#include "engine/base/Curve.h"
#include "game/core/Game.h"

namespace fernwick {

class DartsConfig;

/// The target that roams over the dart board before a throw of the darts game: it runs leg after leg between two
/// points on the edges of a rectangle about its parent's origin, each leg bowing across the middle, until the throw
/// button fixes it.
class DartsAimMarker final : public Component {
public:
    static void Describe(Schema<DartsAimMarker>& schema);

    static constexpr int MaxEndPointAttempts = 16;

    bool IsAiming() const { return _isAiming; }
    Vec3 LockedTargetWorldPos() const { return _lockedTargetWorldPos; }

    void BeginAim();
    void LockAndHide();
    void Hide();
    void SetMarkerVisible(bool visible);

private:
    void Awake() override { SetMarkerVisible(false); }
    void Update() override;
    void StartNextLeg();
    void PlaceMarker();
    Vec2 EvalBezier(float t) const;
    Vec2 PickRandomWallPoint();
    Vec2 PickEndPointAwayFrom(Vec2 from);
    int SelectNextWall() const;
    Vec2 WallPoint(int wall, float t) const;

    Ref<SceneObject> _marker;
    Asset<DartsConfig> config;

    bool _isAiming = false;
    Vec2 _pointA;
    Vec2 _pointB;
    Vec2 _control;
    float _legT = 0;
    int _currentWall = -1;  ///< 0 left, 1 right, 2 bottom, 3 top; -1 none yet.
    const Curve* _activeLegCurve = nullptr;
    Vec3 _lockedTargetWorldPos;
};

}  // namespace fernwick
