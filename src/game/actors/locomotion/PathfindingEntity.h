#pragma once

#include <span>

#include "game/core/Game.h"

namespace fernwick {

/// Anything whose path the scene's `PathfindingCalculatorService` looks along in each physics step: it is told the
/// point of its path nearest to it, and the point a set distance further on, which it steers at.
class PathfindingEntity : public Component {
public:
    static void Describe(Schema<PathfindingEntity>& schema) { schema.NoSettings(); }

    /// The corners of the path held now; false without one. The view stays valid until the path is replaced.
    virtual bool GetPathPoints(std::span<const Vec3>& points) const = 0;
    virtual Vec3 GetPosition() const = 0;
    virtual Vec3 GetTarget() const = 0;
    virtual float GetTargetDistance() const = 0;
    /// Above 0 while a path is held.
    virtual int GetPathLength() const = 0;
    virtual void ReleasePathClaim() = 0;
    virtual void OnPathfindingComplete() {}

    Vec3 GetNearestPoint() const { return _nearestPoint; }
    int GetNearestSegmentIndex() const { return _nearestSegmentIndex; }
    Vec3 GetAvangardPoint() const { return _avangardPoint; }
    void SetPathfindingResults(Vec3 nearestPoint, int nearestSegmentIndex, Vec3 avangardPoint);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 _nearestPoint;
    int _nearestSegmentIndex = 0;
    Vec3 _avangardPoint;  ///< The look-ahead point.
};

}  // namespace fernwick
