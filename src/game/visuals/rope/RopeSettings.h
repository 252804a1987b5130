#pragma once

#include "game/core/Game.h"

namespace fernwick {

class Rope;

struct RopeSimulationSettings {
    static void Describe(Schema<RopeSimulationSettings>& schema);

    bool enabled = true;
    float resolution = 10;       ///< Segments to the metre.
    float massPerMeter = 0.2f;   ///< Kilograms; only bodies feel it.
    float stiffness = 1;         ///< The share of a segment's stretch that each pass takes out.
    float energyLoss = 0.0025f;  ///< The share of its speed that a particle loses in each substep.
    float lengthMultiplier = 1;  ///< Above 1 it is longer than it was spawned.
    float gravityMultiplier = 1;
    std::optional<Vec3> gravity;  ///< The world's by default.
    int substeps = 4;
    int solverIterations = 2;  ///< Passes in each substep.
};

struct RopeCollisionSettings {
    static void Describe(Schema<RopeCollisionSettings>& schema);

    bool enabled = false;  ///< With the scene's colliders.
    bool influenceRigidbodies = true;
    int stride = 2;  ///< Only one particle in this many collides.
    float friction = 0.1f;
    float collisionMargin = 0.025f;  ///< Metres added to the radius.
    LayerMask ignoreLayers;
    bool selfCollision = true;      ///< Also needed for colliding with other ropes.
    float selfCollisionRadius = 0;  ///< Metres that particles keep between them.
    std::vector<Ref<Rope>> ropesToCollide;
};

}  // namespace fernwick
