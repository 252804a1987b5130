#pragma once

#include <array>

#include "engine/physics/simulation/Broadphase.h"

namespace engine::physics {

/// Works out one move of a character's capsule: up by a step's height, across, and down again. It changes nothing.
class Walker {
public:
    struct Gait {
        float stepHeight;
        float leastGroundNormalY;
        float skin;
    };
    /// A dynamic body that was in the way.
    struct Bump {
        const Body* body = nullptr;
        Vec3 normal;
    };
    struct Outcome {
        Vec3 position;  ///< Of the capsule's centre.
        bool grounded = false;
        Bump bump;
        const Fixture* heldUpBy = nullptr;  ///< The last thing, loose or not, that stood in its way across.
    };

    Walker(const Broadphase& world, const Fixture& capsule, const Gait& gait)
        : _world(world), _capsule(capsule), _gait(gait) {}

    Outcome Walk(Vec3 displacement, bool wasGrounded) const;

private:
    struct Block {
        float distance;  ///< That the capsule can go and still keep its skin clear.
        Vec3 normal;
        Vec3 point;
        const Fixture* fixture;
    };

    /// The movers that a cast starts inside.
    struct Enclosures {
        std::array<const Fixture*, 4> fixtures{};
        int count = 0;

        void Add(const Fixture& fixture);
        bool Hold(Vec3 point) const;
    };

    bool IsObstacle(const Fixture& fixture) const;
    std::optional<Block> Cast(Vec3 position, Vec3 motion) const;
    /// With `enclosed` given, what lies within those movers is passed through as well.
    std::optional<Block> NearestBlock(Vec3 position, Vec3 motion, Enclosures& inside, const Enclosures* enclosed) const;
    Vec3 Freed(Vec3 position) const;
    /// None when the lift has carried it onto something that it may not climb.
    std::optional<Outcome> Stride(Vec3 start, Vec3 displacement, float lift, bool keepsToGround) const;
    void SlideAcross(Outcome& outcome, Vec3 motion) const;
    void SlideDown(Outcome& outcome, Vec3 motion) const;
    bool IsFooting(const Block& block, float feetHeight) const;
    float FeetHeight(Vec3 position) const { return position.y - _capsule.geometry.shape.Extents().y - _gait.skin; }

    const Broadphase& _world;
    const Fixture& _capsule;
    Gait _gait;
};

}  // namespace engine::physics
