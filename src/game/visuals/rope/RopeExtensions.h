#pragma once

#include "engine/jobs/JobHandle.h"
#include "game/visuals/rope/simulation/RopeData.h"

namespace fernwick {

class Rope;

/// Works on a rope before each simulated frame, while its particles may be read and written.
class IRopeUpdatePreProcessor {
public:
    virtual ~IRopeUpdatePreProcessor() = default;
    virtual void Initialize(Rope& rope) = 0;
    virtual void PreProcessRope(Rope& rope) = 0;
};

/// Adds work of its own behind a rope's simulation.
class IRopeJobAssigner {
public:
    virtual ~IRopeJobAssigner() = default;
    /// Returns the new end of the chain.
    virtual JobHandle ScheduleRopeJob(Rope& rope, JobHandle previousHandle) = 0;
};

/// Shows a rope.
class BaseRopeRenderer : public Component {
public:
    virtual void Initialize(Rope& rope) = 0;
    /// Once the frame's jobs are done.
    virtual void UpdateRender(Rope& rope) = 0;
};

/// Which particles of a rope went into one of its pieces.
struct OnSplitParams {
    int minParticleIndex = 0;
    int maxParticleIndex = 0;
    Measurements preSplitMeasurements;
};

/// Hears, on each piece, that the rope it was copied from has been split.
class IRopeSplitListener {
public:
    virtual ~IRopeSplitListener() = default;
    virtual void OnRopeSplit(const OnSplitParams& split) = 0;
};

}  // namespace fernwick
