/*
 * Lists the simulation and collision settings of a rope by name for a schema. Each name is tied to
 * a member by pointer, and no value is checked or clamped on the way.
 */
#include "game/visuals/rope/Rope.h"

namespace fernwick {

// The quoted names stand apart from the members: renaming a member does not change what the schema
// calls it, but editing the string does.
void Rope::SimulationSettings::Describe(Schema<Rope::SimulationSettings>& schema) {
    using Self = Rope::SimulationSettings;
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

// A member added to the struct stays out of the schema until it gets a line here.
void Rope::CollisionSettings::Describe(Schema<Rope::CollisionSettings>& schema) {
    using Self = Rope::CollisionSettings;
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
