#include "engine/render/renderers/RoomOpening.h"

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

}  // namespace

void RoomOpening::Describe(Schema<RoomOpening>& schema) {
    schema.Required("room", &RoomOpening::_room)
        .Required("opening", &RoomOpening::_opening)
        .Field("walls", &RoomOpening::_walls);
}

void RoomOpening::SetRoom(const Bounds& room, const Bounds& opening) {
    _room = room;
    _opening = opening;
    if (IsActiveAndEnabled()) Place();
}

void RoomOpening::OnEnable() {
    Place();
    GetSystem<RenderScene>().roomOpenings.push_back(this);
}

void RoomOpening::Place() {
    const Mat4& toWorld = Owner().LocalToWorld();
    const Bounds room = _room.Transformed(toWorld);
    _inside = room.Padded(-_walls / 2);
    _outside = room.Padded(_walls / 2);
    _worldOpening = _opening.Transformed(toWorld);
    // The flat axis of the opening is the wall's normal; the other two span the opening.
    const Vec3 size = _opening.Size();
    const int flat = size.x <= size.y && size.x <= size.z ? 0 : size.y <= size.z ? 1 : 2;
    Vec3 first{}, second{}, normal{};
    first[(flat + 1) % 3] = _opening.extents[(flat + 1) % 3];
    second[(flat + 2) % 3] = _opening.extents[(flat + 2) % 3];
    normal[flat] = 1;
    const Vec3 center = _opening.center;
    const std::array local{center - first - second, center + first - second, center + first + second,
                           center - first + second};
    for (size_t i = 0; i < local.size(); ++i) _corners[i] = TransformPoint(toWorld, local[i]);
    _openingCenter = TransformPoint(toWorld, center);
    _normal = Normalized(TransformVector(toWorld, normal));
    if (Dot(_normal, room.center - _openingCenter) < 0) _normal = -_normal;
}

void RoomOpening::OnDisable() { std::erase(GetSystem<RenderScene>().roomOpenings, this); }

bool RoomOpening::MayShow(const Bounds& bounds, Vec3 eye, const Frustum& view) const {
    const auto whollyWithin = [&](const Bounds& box) {
        return MaxComponent(Abs(bounds.center - box.center) + bounds.extents - box.extents) <= 0;
    };
    if (_inside.Contains(eye)) {
        // Looking out: what lies outside the room and its walls.
        if (bounds.Intersects(_outside)) return true;
    } else if (_outside.Contains(eye) || !whollyWithin(_outside)) {
        return true;
    }
    const float eyeSide = Dot(_normal, _openingCenter - eye);
    if (std::abs(eyeSide) < InThePlane) return true;
    // Whatever is seen through the opening, the opening is in the view too.
    if (!view.Intersects(_worldOpening)) return false;
    // Beyond the opening, as seen from the eye.
    const Vec3 away = eyeSide > 0 ? _normal : -_normal;
    if (WhollyBehind(bounds, _openingCenter, away)) return false;
    // Within the four planes through the eye and the opening's edges.
    for (size_t i = 0; i < _corners.size(); ++i) {
        Vec3 inwards = Cross(_corners[i] - eye, _corners[(i + 1) % _corners.size()] - eye);
        if (Dot(inwards, _openingCenter - eye) < 0) inwards = -inwards;
        if (WhollyBehind(bounds, eye, inwards)) return false;
    }
    return true;
}

}  // namespace engine
