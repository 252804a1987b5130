#pragma once

#include "game/visuals/rope/RopeExtensions.h"

namespace fernwick {

/// A renderer that works from a rounded copy of the rope, which a worker makes.
class SmoothRopeRenderer : public BaseRopeRenderer, public IRopeJobAssigner {
public:
    static void Describe(Schema<SmoothRopeRenderer>& schema);

    void Initialize(Rope& rope) override;
    JobHandle ScheduleRopeJob(Rope& rope, JobHandle previousHandle) override;

protected:
    /// In the space of the rope's object.
    std::span<const Vec3> SmoothedCurve() const { return _smoothedCurve; }

private:
    void OnDestroy() override { _job.Complete(); }

    int _subdivisions = 3;  ///< Each about doubles the points.

    std::vector<Vec3> _smoothedCurve;
    JobHandle _job;
};

}  // namespace fernwick
