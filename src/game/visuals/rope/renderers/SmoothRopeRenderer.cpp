/*
 * Registers with the rope as a source of jobs, and on each request chains a smoothing pass behind
 * the work already scheduled.
 */
#include "game/visuals/rope/renderers/SmoothRopeRenderer.h"

#include "engine/jobs/Jobs.h"
#include "game/visuals/rope/Rope.h"

namespace fernwick {

void SmoothRopeRenderer::Describe(Schema<SmoothRopeRenderer>& schema) {
    schema.Field("subdivisions", &SmoothRopeRenderer::_subdivisions);
}

void SmoothRopeRenderer::Initialize(Rope& rope) { rope.AddRopeJob(*this); }

JobHandle SmoothRopeRenderer::ScheduleRopeJob(Rope& rope, JobHandle previousHandle) {
    const RopeCurves::SmoothPointsJob job{rope.Points(), _smoothedCurve, _subdivisions, rope.Owner().WorldToLocal()};
    // The job writes into a member through a reference, so the handle is kept for OnDestroy to
    // wait on.
    return _job = Jobs::Schedule(job, previousHandle);
}

}  // namespace fernwick
