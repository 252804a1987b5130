#pragma once

#include "engine/physics/ArticulationBody.h"
#include "game/core/Game.h"

namespace fernwick {

/// Keeps the motion of the link beside it where a debugger can watch it, for tuning the mop's head.
class ArticulationInfo final : public Component {
public:
    static void Describe(Schema<ArticulationInfo>& schema);

    float jointPos0 = 0;
    Vec3 angularVel;
    float angularVelMag = 0;

private:
    void Awake() override { _articulationBody = GetComponent<ArticulationBody>(); }
    void Update() override;

    Ref<ArticulationBody> _articulationBody;
};

}  // namespace fernwick
