/*
 * Turns a table's cushion colliders and pocket markers into flat data for a ball simulation, in
 * the plane of the world's X and Z. Bake averages the cushion boxes through ComputeTableCenter and
 * uses that middle to turn each cushion's normal inwards. From box and normal it derives the face
 * segment, the solid box and the rectangle round the faces. The results are a snapshot, so a
 * cushion moved afterwards needs another Bake.
 */
#include "game/minigames/billiards/driver/BilliardTableGeometry.h"

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/minigames/billiards/table/BilliardAimArea.h"
#include "game/minigames/billiards/table/BilliardSideCollider.h"

namespace fernwick {

namespace {
Vec2 Plane(Vec3 world) { return {world.x, world.z}; }
float Dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

void BilliardTableGeometry::Describe(Schema<BilliardTableGeometry>& schema) {
    schema.Field("rails", &BilliardTableGeometry::_rails).Field("pockets", &BilliardTableGeometry::_pocketAreas);
}

Vec2 BilliardTableGeometry::ComputeTableCenter(size_t railCount) const {
    Vec2 sum(0);
    int count = 0;
    // A count above the list's size is clamped. Entries without a box add to neither sum nor
    // count, so they don't pull the middle towards the origin; with none left the origin is
    // returned and nothing is divided by zero.
    for (size_t i = 0; i < std::min(railCount, _rails.size()); ++i) {
        const Ref<BilliardSideCollider>& rail = _rails[i];
        const Ref<BoxCollider> box = rail ? rail->Box() : nullptr;
        if (!box) continue;
        sum += Plane(box->Owner().TransformPoint(box->Center()));
        ++count;
    }
    return count == 0 ? Vec2(0) : sum / float(count);
}

void BilliardTableGeometry::Bake(float pocketCaptureRadius, float boundsMargin, float railRestitution) {
    if (_rails.empty()) _rails = GetComponentsInChildren<BilliardSideCollider>(Inactive::Include);
    if (_pocketAreas.empty()) _pocketAreas = GetComponentsInChildren<BilliardAimArea>(Inactive::Include);
    // Sized up front so that an index means the same cushion in the source list and both outputs;
    // a skipped cushion leaves its default entry in place instead of shifting the rest.
    _railSegments.assign(_rails.size(), {});
    _railBoxes.assign(_rails.size(), {});
    _pockets.assign(_pocketAreas.size(), {});
    const Vec2 center = ComputeTableCenter(_rails.size());
    int flipped = 0;
    int degenerate = 0;
    Vec2 lowest(MaxFloat);
    Vec2 highest(-MaxFloat);

    for (size_t i = 0; i < _rails.size(); ++i) {
        const Ref<BilliardSideCollider>& rail = _rails[i];
        const Ref<BoxCollider> box = rail ? rail->Box() : nullptr;
        if (!box) {
            Log::Warning("[BilliardTableGeometry] rail index {} missing collider; skipping.", i);
            ++degenerate;
            continue;
        }
        const SceneObject& body = box->Owner();
        const Vec2 c = Plane(body.TransformPoint(box->Center()));
        const Vec3 authored = rail->AuthoredNormal();
        const std::string& name = rail->Owner().Name();
        if (std::abs(authored.y) > 0.25f) {
            Log::Warning("[BilliardTableGeometry] rail '{}' normal has large Y ({:.2f}); using flattened XZ.", name,
                         authored.y);
        }
        // The test is on the squared length, so a flattened normal shorter than 0.5 is refused:
        // (0.3, 0.9, 0.3) gives 0.18 and is skipped, (0.6, 0.7, 0.4) gives 0.52 and goes on.
        if (authored.x * authored.x + authored.z * authored.z < 0.25f) {
            Log::Warning("{}", "[BilliardTableGeometry] rail '" + name + "' normal degenerates in XZ; skipping.");
            ++degenerate;
            continue;
        }
        Vec2 n(authored.x, authored.z);
        const float length = std::sqrt(Dot2(n, n));
        n = length > 1e-5f ? n / length : Vec2(0);
        // With the middle at (0, 0), a box at (2, 0) and a normal of (1, 0) the product is -2, so
        // the normal becomes (-1, 0).
        if (Dot2(center - c, n) < 0) {
            n = -n;
            ++flipped;
        }
        // The box's extents along the normal and along the face, whatever way it is turned or mirrored.
        const Vec3 scale = body.WorldScale();
        const Vec3 size = box->Size();
        const Vec3 halves[3] = {body.Right() * (scale.x * size.x * 0.5f), body.Up() * (scale.y * size.y * 0.5f),
                                body.Forward() * (scale.z * size.z * 0.5f)};
        const Vec2 t(-n.y, n.x);
        float halfN = 0;
        float halfT = 0;
        // For an unturned box at scale 1 with size (2, 0.3, 0.1) and normal (0, 1), halfN comes to
        // 0.05 and halfT to 1.
        for (const Vec3& half : halves) {
            halfN += std::abs(Dot2(Plane(half), n));
            halfT += std::abs(Dot2(Plane(half), t));
        }
        const Vec2 face = c + n * halfN;
        const Vec2 start = face - t * halfT;
        const Vec2 end = face + t * halfT;
        const float faceLength = std::sqrt(Dot2(end - start, end - start));
        const Vec2 tangent = faceLength > 1e-5f ? (end - start) / faceLength : t;
        if (faceLength < 0.02f) {
            Log::Warning("[BilliardTableGeometry] rail '{}' baked to near-zero length ({:.4f}).", name, faceLength);
            ++degenerate;
        }
        _railSegments[i] = {start, end, n, tangent, faceLength, railRestitution};
        _railBoxes[i] = {c, n, halfN, t, halfT, railRestitution};
        for (const Vec2& point : {start, end}) {
            lowest = glm::min(lowest, point);
            highest = glm::max(highest, point);
        }
    }
    for (size_t k = 0; k < _pocketAreas.size(); ++k) {
        const Ref<BilliardAimArea>& pocket = _pocketAreas[k];
        _pockets[k] = {pocket ? Plane(pocket->Owner().Position()) : Vec2(0), pocketCaptureRadius};
    }
    // The corners keep their starting extremes when no cushion was baked, so lowest still exceeds
    // highest and the bounds become a square from -1000 to 1000 on both axes.
    if (lowest.x > highest.x) {
        _tableBounds = {-1000, -1000, 2000, 2000};
    } else {
        _tableBounds = {lowest.x - boundsMargin, lowest.y - boundsMargin, highest.x - lowest.x + 2 * boundsMargin,
                        highest.y - lowest.y + 2 * boundsMargin};
    }
    _isBaked = !_rails.empty();
    Log::Info("[BilliardTableGeometry] baked {} rails ({} normals flipped, {} degenerate), {} pockets, bounds {}.",
              _rails.size(), flipped, degenerate, _pockets.size(),
              fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", _tableBounds.x, _tableBounds.y,
                          _tableBounds.width, _tableBounds.height));
}

}  // namespace fernwick
