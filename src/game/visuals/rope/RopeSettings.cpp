#include "game/visuals/rope/RopeSettings.h"

#include "game/visuals/rope/Rope.h"

namespace fernwick {

void RopeSimulationSettings::Describe(Schema<RopeSimulationSettings>& schema) {
    using Self = RopeSimulationSettings;
    schema.Field("enabled", &Self::enabled)
        .Field("resolution", &Self::resolution)
        .Field("massPerMeter", &Self::massPerMeter)
        .Field("stiffness", &Self::stiffness)
        .Field("energyLoss", &Self::energyLoss)
        .Field("lengthMultiplier", &Self::lengthMultiplier)
        .Field("gravityMultiplier", &Self::gravityMultiplier)
        .Field("gravity", &Self::gravity)
        .Field("substeps", &Self::substeps)
        .Field("solverIterations", &Self::solverIterations);
}

void RopeCollisionSettings::Describe(Schema<RopeCollisionSettings>& schema) {
    using Self = RopeCollisionSettings;
    schema.Field("enabled", &Self::enabled)
        .Field("influenceRigidbodies", &Self::influenceRigidbodies)
        .Field("stride", &Self::stride)
        .Field("friction", &Self::friction)
        .Field("collisionMargin", &Self::collisionMargin)
        .Field("ignoreLayers", &Self::ignoreLayers)
        .Field("selfCollision", &Self::selfCollision)
        .Field("selfCollisionRadius", &Self::selfCollisionRadius)
        .Field("ropesToCollide", &Self::ropesToCollide);
}

}  // namespace fernwick
