#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/geometry/BoundsTree.h"
#include "engine/physics/geometry/Geometry.h"
#include "engine/physics/geometry/Separation.h"

namespace engine {
class Collider;
}

namespace engine::physics {

struct Body;
struct Contact;

/// Whom a fixture meets. A change must go through the world, which revises the contacts.
struct FixtureFilter {
    bool trigger = false;
    int layer = 0;
    uint32_t excludeLayers = 0;

    bool operator==(const FixtureFilter&) const = default;
};

/// The simulated side of a `Collider`. Each has its own place in the broad phase, where Bullet would hide the parts
/// of a body in one compound: so filters, triggers and reports work per collider, and nothing is ever rebuilt.
struct Fixture {
    /// Room for as many contacts as a thing in the thick of the club has at once, so that one more needs no new memory.
    static constexpr size_t ContactsInHand = 16;

    Collider* owner = nullptr;
    int id = 0;
    PhysicsMaterial material;
    FixtureFilter filter;
    std::vector<int> ignored;  ///< The ids of the fixtures that it passes through, sorted.

    // What a step reads of the fixture of a moving body lies together from here to the front of its shape, in as few
    // lines of memory as it fits: a crowd's moving bones are followed, covered in the broad phase and asked for their
    // contacts several times a step each, and the rest of the fixture is for the narrow phase and the contacts' set-up.
    Body* body = nullptr;  ///< None for scenery.
    Pose local;            ///< Of the shape, in the body's space; in the world's for scenery.
    Pose pose;
    Bounds bounds;
    Vec3 displacement;  ///< In the step that is under way.
    BoundsTree::Leaf leaf = nullptr;
    Bounds leafBounds;
    bool inWorld = false;
    bool needsPairs = false;
    bool isStirred = false;
    uint8_t placementsKept = 0;
    uint8_t olderPlacement = 0;
    std::vector<Contact*> contacts;
    /// Where the body's last two poses put it, for `Follow` alone. A kinematic body that is led by its transform is
    /// followed three times a step: to where it is led, back to where the last step left it, and where it is led again.
    /// The two poses of the body that are looked for lie side by side, ahead of what each put the fixture at, so that a
    /// look-up reads them together and then only the one that it found.
    struct Placement {
        Pose pose;
        Bounds bounds;
    };
    std::array<Pose, 2> placedFrom{};  ///< The body's pose that each of the placements was made for.
    std::array<Placement, 2> placements{};
    Geometry geometry;  ///< Its shape comes first, which the step reads for the bounds and the reach of a turn.

    Solid AsSolid() const { return {geometry.shape, pose}; }
    /// Takes its pose and bounds from where its body is.
    void Follow();
    /// After a change to `local` or `geometry`, which `Follow` would otherwise not see.
    void Reshape();

    /// A convex piece of the fixture, with its triangle's index or -1.
    using PieceVisitor = std::function<void(const Solid& piece, int triangle)>;
    /// Visits the shape itself, or the triangles near a box that makes the given motion.
    void ForEachPiece(const Bounds& near, Vec3 motion, const PieceVisitor& visit) const;
    /// The least separation from its pieces within `reach`; an infinite gap when there is none.
    Separation SeparationOf(const Solid& solid, float reach = 0) const;

    struct Hit : Impact {
        int triangle = -1;
    };
    std::optional<Hit> SweptBy(const Solid& solid, Vec3 motion, float clearance = 0) const;
    /// A ray ignores a shape that it starts in, and the backs of triangles.
    std::optional<Hit> HitByRay(Vec3 origin, Vec3 motion) const;
    /// From the world into the unscaled space of its mesh.
    Vec3 ToMeshSpace(Vec3 point) const;

    /// Whether a component on the collider's object or its body's object hears triggers, for the contact reporter
    /// alone: found again whenever either object's components may have changed.
    struct Ears {
        const void* bodyObject = nullptr;
        uint32_t objectVersion = 0;
        uint32_t bodyObjectVersion = 0;
        bool known = false;
        bool hearTriggers = false;
    };
    Ears ears;
};

}  // namespace engine::physics
