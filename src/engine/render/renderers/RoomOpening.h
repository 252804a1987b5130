#pragma once

#include <array>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/pipeline/Frustum.h"
#include "engine/scene/Component.h"

namespace engine {

/// A room closed all round but for one opening in a wall. An eye outside it can see into it only along a line through
/// that opening, and an eye inside it can see out only so: whatever lies on the other side of the walls and out of
/// such a line is not drawn (the room's shelves and what lies on them, seen from beside its doorway; the crowd beside
/// the doorway, seen from within). It stays where it was when it was enabled.
class RoomOpening final : public Component {
public:
    static void Describe(Schema<RoomOpening>& schema);

    /// The room, a box through the middle of its walls, and its opening, a flat box in one of them, in its object's
    /// space.
    void SetRoom(const Bounds& room, const Bounds& opening);
    /// Flat boxes in its walls, in its object's space, through which the eye inside sees out as well.
    void SetWindows(std::vector<Bounds> windows);

    /// Works out what the eye sees through the room's opening and windows, for `MayShow` to test boxes against.
    void LookFrom(Vec3 eye, const Frustum& view);
    /// False only for a box on the other side of the room's walls from the eye that `LookFrom` was last given that no
    /// line from the eye through the opening reaches, or while the opening is out of the view. An eye in the walls or
    /// in the opening's own plane sees everywhere, and what reaches into the opening's way through the wall (a door,
    /// the sides of its frame) is seen from either side.
    bool MayShow(const Bounds& bounds) const;

    /// False for a box that `MayShow` is bound to let through from the eye that `LookFrom` was last given: one not
    /// wholly within the walls of a room that the eye stands outside of. Cheap enough to ask of every box first.
    bool MayHide(const Bounds& bounds) const { return _eyeInside || (!_eyeInWalls && WhollyWithinWalls(bounds)); }

    /// Whether the eye stands within the room's walls, out of its opening's plane, so that it sees out only through
    /// the opening.
    bool EnclosesEye(Vec3 eye) const;
    /// False for a box wholly within this room's walls that no line from an eye enclosed by another room reaches
    /// through both rooms' openings: from one side room, the contents of another are seen only through two doorways.
    bool MayShowThrough(const RoomOpening& eyesRoom, const Bounds& bounds, Vec3 eye) const;

    /// Rises whenever any room is placed anew, so that what was worked out for one eye can be kept while it holds.
    static uint64_t PlacingCount() { return Placings; }

private:
    /// What lies within this much of the walls' outer faces belongs to the other side: the faces themselves, what is
    /// laid on them and the rounding of where a mesh is placed.
    static constexpr float OuterFace = 0.01f;

    bool WhollyWithinWalls(const Bounds& bounds) const {
        return MaxComponent(Abs(bounds.center - _outside.center) + bounds.extents - _outside.extents) < -OuterFace;
    }

    void OnEnable() override;
    void OnDisable() override;
    void Place();

    /// An opening placed in the world: its flat box, its way through the wall, its middle, its normal towards the room
    /// and its corners in order round it.
    struct Placed {
        Bounds box;
        Bounds way;
        Vec3 center{};
        Vec3 normal{};
        std::array<Vec3, 4> corners{};
    };
    /// An opening as the eye sees it: whether the eye stands in its plane, whether the view takes it in, the
    /// direction past it, away from the eye, and the planes through the eye and its edges, facing into it.
    struct Sight {
        bool inPlane = false;
        bool inView = false;
        Vec3 away{};
        std::array<Vec3, 4> sides{};
    };
    Placed PlaceOpening(const Bounds& opening, const Bounds& room) const;
    static Sight SightOf(const Placed& opening, Vec3 eye, const Frustum& view);
    /// Whether the box is seen through the opening from an eye out of its plane.
    bool ShowsThrough(const Placed& opening, const Sight& sight, const Bounds& bounds) const;

    Bounds _room;
    Bounds _opening;               ///< No depth along the wall's normal.
    std::vector<Bounds> _windows;  ///< Onto the world outside, which the eye inside sees through them as well.
    float _walls = 0.2f;           ///< Their thickness, in metres.

    Bounds _inside;   ///< Within the walls.
    Bounds _outside;  ///< The room with its walls.
    Placed _door;
    std::vector<Placed> _placedWindows;

    /// What `LookFrom` worked out.
    Vec3 _eye{};
    bool _eyeInside = false;
    bool _eyeInWalls = false;  ///< Or inside, within the room with its walls.
    Sight _doorSight;
    std::vector<Sight> _windowSights;

    /// Rooms placed so far, any of them: what one room sees through another holds while none has moved.
    static inline uint64_t Placings = 0;
    /// The planes through the eye and the edges of this room's opening as seen through another's.
    struct SeenThrough {
        Vec3 eye{};
        const RoomOpening* eyesRoom = nullptr;
        uint64_t placings = 0;
        std::array<Vec3, 8> sides{};
        size_t count = 0;
    };
    mutable SeenThrough _through;
};

}  // namespace engine
