#include "engine/render/renderers/RoomOpening.h"

#include <span>

#include "engine/render/pipeline/RenderScene.h"

namespace engine {
namespace {

/// Metres from the opening's plane within which an eye is taken to stand in it. Farther out, the point where a line of
/// sight crosses the opening lies beyond the camera's near plane at any angle that a view takes in.
constexpr float InThePlane = 0.2f;

/// Whether the box lies wholly on the negative side of the plane through `point` with the normal given.
bool WhollyBehind(const Bounds& bounds, Vec3 point, Vec3 normal) {
    return Dot(normal, bounds.center - point) + Dot(Abs(normal), bounds.extents) < 0;
}

/// The corners of an opening as the eye sees it: four, and one more for each plane that cuts it.
struct Outline {
    std::array<Vec3, 8> corners;
    size_t count = 0;

    std::span<const Vec3> Corners() const { return {corners.data(), count}; }
};

/// The planes through the eye and each edge of the outline, facing into it: whatever is seen through the outline lies
/// on their positive sides.
template <typename Visit>
void ForEachSide(std::span<const Vec3> outline, Vec3 eye, Visit visit) {
    Vec3 middle{};
    for (const Vec3& corner : outline) middle += corner;
    middle /= static_cast<float>(outline.size());
    for (size_t i = 0; i < outline.size(); ++i) {
        Vec3 inwards = Cross(outline[i] - eye, outline[(i + 1) % outline.size()] - eye);
        if (Dot(inwards, middle - eye) < 0) inwards = -inwards;
        visit(inwards);
    }
}

/// The part of the outline on the positive side of the plane through the eye.
Outline Cut(const Outline& outline, Vec3 eye, Vec3 normal) {
    Outline kept;
    for (size_t i = 0; i < outline.count && kept.count + 2 <= kept.corners.size(); ++i) {
        const Vec3& from = outline.corners[i];
        const Vec3& to = outline.corners[(i + 1) % outline.count];
        const float fromSide = Dot(normal, from - eye);
        const float toSide = Dot(normal, to - eye);
        if (fromSide >= 0) kept.corners[kept.count++] = from;
        if (fromSide * toSide < 0) kept.corners[kept.count++] = Lerp(from, to, fromSide / (fromSide - toSide));
    }
    return kept;
}

}  // namespace

void RoomOpening::Describe(Schema<RoomOpening>& schema) {
    schema.Required("room", &RoomOpening::_room)
        .Required("opening", &RoomOpening::_opening)
        .Field("windows", &RoomOpening::_windows)
        .Field("walls", &RoomOpening::_walls);
}

void RoomOpening::SetRoom(const Bounds& room, const Bounds& opening) {
    _room = room;
    _opening = opening;
    if (IsActiveAndEnabled()) Place();
}

void RoomOpening::SetWindows(std::vector<Bounds> windows) {
    _windows = std::move(windows);
    if (IsActiveAndEnabled()) Place();
}

void RoomOpening::OnEnable() {
    Place();
    GetSystem<RenderScene>().roomOpenings.push_back(this);
}

void RoomOpening::Place() {
    ++Placings;
    const Bounds room = _room.Transformed(Owner().LocalToWorld());
    _inside = room.Padded(-_walls / 2);
    _outside = room.Padded(_walls / 2);
    _door = PlaceOpening(_opening, room);
    _placedWindows.clear();
    for (const Bounds& window : _windows) _placedWindows.push_back(PlaceOpening(window, room));
    _windowSights.resize(_placedWindows.size());
}

RoomOpening::Placed RoomOpening::PlaceOpening(const Bounds& opening, const Bounds& room) const {
    const Mat4& toWorld = Owner().LocalToWorld();
    Placed placed{.box = opening.Transformed(toWorld)};
    // The flat axis of the opening is the wall's normal; the other two span the opening.
    const Vec3 size = opening.Size();
    const int flat = size.x <= size.y && size.x <= size.z ? 0 : size.y <= size.z ? 1 : 2;
    Vec3 first{}, second{}, normal{};
    first[(flat + 1) % 3] = opening.extents[(flat + 1) % 3];
    second[(flat + 2) % 3] = opening.extents[(flat + 2) % 3];
    normal[flat] = 1;
    const Vec3 center = opening.center;
    const std::array local{center - first - second, center + first - second, center + first + second,
                           center - first + second};
    for (size_t i = 0; i < local.size(); ++i) placed.corners[i] = TransformPoint(toWorld, local[i]);
    placed.center = TransformPoint(toWorld, center);
    placed.normal = Normalized(TransformVector(toWorld, normal));
    if (Dot(placed.normal, room.center - placed.center) < 0) placed.normal = -placed.normal;
    placed.way = {placed.box.center, placed.box.extents + Abs(placed.normal) * (_walls / 2)};
    return placed;
}

void RoomOpening::OnDisable() { std::erase(GetSystem<RenderScene>().roomOpenings, this); }

bool RoomOpening::EnclosesEye(Vec3 eye) const {
    return _inside.Contains(eye) && std::abs(Dot(_door.normal, _door.center - eye)) >= InThePlane;
}

bool RoomOpening::MayShowThrough(const RoomOpening& eyesRoom, const Bounds& bounds, Vec3 eye) const {
    if (&eyesRoom == this || !WhollyWithinWalls(bounds) || bounds.Intersects(_door.way) || _outside.Contains(eye) ||
        std::abs(Dot(_door.normal, _door.center - eye)) < InThePlane) {
        return true;
    }
    // The same for every box of a view, so worked out once for it.
    if (_through.eyesRoom != &eyesRoom || _through.eye != eye || _through.placings != Placings) {
        // This room's opening, as much of it as shows through the eye's own.
        Outline outline{.count = _door.corners.size()};
        std::ranges::copy(_door.corners, outline.corners.begin());
        ForEachSide(eyesRoom._door.corners, eye, [&](Vec3 inwards) {
            if (outline.count >= 3) outline = Cut(outline, eye, inwards);
        });
        _through = {.eye = eye, .eyesRoom = &eyesRoom, .placings = Placings};
        if (outline.count >= 3) {
            ForEachSide(outline.Corners(), eye, [&](Vec3 inwards) { _through.sides[_through.count++] = inwards; });
        }
    }
    if (_through.count == 0) return false;
    return std::ranges::none_of(std::span(_through.sides).first(_through.count),
                                [&](Vec3 inwards) { return WhollyBehind(bounds, eye, inwards); });
}

void RoomOpening::LookFrom(Vec3 eye, const Frustum& view) {
    _eye = eye;
    _eyeInside = _inside.Contains(eye);
    _eyeInWalls = _outside.Contains(eye);
    _doorSight = SightOf(_door, eye, view);
    for (size_t i = 0; i < _placedWindows.size(); ++i) _windowSights[i] = SightOf(_placedWindows[i], eye, view);
}

RoomOpening::Sight RoomOpening::SightOf(const Placed& opening, Vec3 eye, const Frustum& view) {
    const float eyeSide = Dot(opening.normal, opening.center - eye);
    Sight sight{.inPlane = std::abs(eyeSide) < InThePlane,
                .inView = view.Intersects(opening.box),
                .away = eyeSide > 0 ? opening.normal : -opening.normal};
    size_t side = 0;
    ForEachSide(opening.corners, eye, [&](Vec3 inwards) { sight.sides[side++] = inwards; });
    return sight;
}

bool RoomOpening::MayShow(const Bounds& bounds) const {
    if (_eyeInside) {
        // Looking out: what lies outside the room and its walls, and what the windows show.
        if (bounds.Intersects(_outside)) return true;
        for (size_t i = 0; i < _placedWindows.size(); ++i) {
            if (_windowSights[i].inPlane || ShowsThrough(_placedWindows[i], _windowSights[i], bounds)) return true;
        }
    } else if (_eyeInWalls || !WhollyWithinWalls(bounds) || (_doorSight.inView && bounds.Intersects(_door.way))) {
        return true;
    }
    return _doorSight.inPlane || ShowsThrough(_door, _doorSight, bounds);
}

bool RoomOpening::ShowsThrough(const Placed& opening, const Sight& sight, const Bounds& bounds) const {
    // Whatever is seen through the opening, the opening is in the view too; and it lies beyond the opening, within the
    // four planes through the eye and the opening's edges.
    return sight.inView && !WhollyBehind(bounds, opening.center, sight.away) &&
           std::ranges::none_of(sight.sides, [&](Vec3 inwards) { return WhollyBehind(bounds, _eye, inwards); });
}

}  // namespace engine
