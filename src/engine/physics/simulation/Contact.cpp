#include "engine/physics/simulation/Contact.h"

#include "engine/physics/geometry/Manifold.h"

namespace engine::physics {
namespace {

/// Metres. A meeting that would go no deeper than this is a graze, such as sliding over the seam between two floors.
constexpr float GrazingDepth = 0.0015f;
/// Cosines of the turn of the way out of an overlap, from one step to the next, past which the body is sent back
/// the way it came in: out of a thin thing that it was pressed through, and out of the scenery that it was pressed
/// into where the new way leads down, under it.
constexpr float ThinTurn = -0.5f;
constexpr float SceneryTurn = 0.5f;
/// The cosine with straight down past which a way out leads down.
constexpr float DownwardWayOut = 0.5f;
/// Metres: how far in the way that it came a body may lie and still count as pressed into the scenery, not found in it.
constexpr float PressedDepth = 0.02f;

Vec3 VelocityOf(const Fixture& fixture, Motion Body::*motion, Vec3 point) {
    return fixture.body ? (fixture.body->*motion).At(point - fixture.body->WorldCenter()) : Vec3();
}

/// How far turning can carry the surface outwards in a second.
float TurningSpeed(const Fixture& fixture) {
    if (!fixture.body) return 0;
    Vec3 spin = fixture.body->motion.angular;
    if (fixture.geometry.shape.IsRound()) spin -= fixture.pose.Up() * Dot(spin, fixture.pose.Up());
    return Length(spin) * fixture.geometry.shape.TurningReach();
}

bool HardlyMoved(const Pose& from, const Pose& to) {
    constexpr float Metres = 0.0005f;
    constexpr float HalfRadians = 0.0015f;
    const Quat turn = to.rotation * Inverse(from.rotation);
    return DistanceSquared(from.position, to.position) < Square(Metres) &&
           LengthSquared(Vec3(turn.x, turn.y, turn.z)) < Square(HalfRadians);
}

/// A manifold, and how far ahead on its way the first solid was when it was built.
struct Meeting {
    Manifold manifold;
    Vec3 lead;
    int triangle = -1;
    std::optional<Manifold> ofFace;  ///< For a triangle that is met at an edge: what lies over its face.
};

/// A plane through today's nearest points would also stop a body that is only flying past. So one that is about to
/// cross that plane is swept, and the manifold is built where it really arrives.
std::optional<Meeting> Meet(const Solid& first, const Solid& second, Separation separation, Vec3 approach,
                            float turningReach, float reach) {
    if (separation.gap > reach) return {};

    Vec3 lead;
    if (separation.gap > -GrazingDepth && -Dot(approach, separation.normal) > separation.gap + GrazingDepth) {
        const std::optional<Impact> impact = Sweep(first, approach, second, turningReach - GrazingDepth);
        if (!impact) return {};
        lead = approach * impact->fraction;
        separation = impact->separation;
    }

    Meeting meeting{BuildManifold(first.Moved(lead), second, separation, reach), lead};
    if (second.shape.GetKind() == ConvexShape::Kind::Triangle) {
        const Vec3 side = second.pose.InverseTransformDirection(separation.normal);
        const Vec3 face = second.pose.TransformDirection(second.shape.FeatureTowards(side).normal);
        if (Dot(face, separation.normal) < Manifold::FaceOn)
            meeting.ofFace = BuildManifold(first.Moved(lead), second, {Infinity, face}, reach);
    }
    return meeting;
}

/// An edge that lies in the plane of a touched face is only where two triangles of one surface join.
bool IsInnerEdge(const Meeting& edge, const std::vector<Meeting>& all) {
    return edge.ofFace && std::ranges::any_of(all, [&](const Meeting& face) {
               return !face.ofFace && Abs(Dot(edge.manifold.OnSecond(0) - face.manifold.OnSecond(0),
                                              face.manifold.normal)) < GrazingDepth;
           });
}

/// Each old point hands its load to the nearest new one, so that the sum is kept when the patch changes shape.
void InheritLoads(const std::vector<Contact::Point>& old, std::vector<Contact::Point>& points, const Pose& firstPose) {
    if (points.empty()) return;
    for (const Contact::Point& from : old) {
        const Vec3 position = firstPose.TransformPoint(from.localOnFirst);
        const auto nearest = std::ranges::min_element(
            points, {}, [&](const Contact::Point& point) { return DistanceSquared(point.onFirst, position); });
        const float alike = Max(Dot(from.localNormal, nearest->localNormal), 0);
        nearest->load += from.load * alike;
        nearest->friction += from.friction * alike;
    }
}

}  // namespace

void Contact::Collide(float deltaTime) {
    const auto relative = [&](Motion Body::*motion) {
        return VelocityOf(*first, motion, first->pose.position) - VelocityOf(*second, motion, second->pose.position);
    };
    const Vec3 motion = relative(&Body::motion) * deltaTime;
    const float turningReach = (TurningSpeed(*first) + TurningSpeed(*second)) * deltaTime;
    const float travel = Length(motion) + turningReach;

    const bool cacheHolds = travel < _cachedReach && HardlyMoved(_cachedPose, Inverse(second->pose) * first->pose);
    if (!cacheHolds) FindPoints(motion, relative(&Body::approach) * deltaTime, turningReach);

    Vec3 middle;
    for (Point& point : points) {
        Locate(point);
        point.impulse = 0;
        middle += point.onFirst / static_cast<float>(points.size());
    }
    if (!points.empty())
        approachVelocity = VelocityOf(*first, &Body::approach, middle) - VelocityOf(*second, &Body::approach, middle);
    impulse = {};
}

void Contact::FindPoints(Vec3 motion, Vec3 approach, float turningReach) {
    static thread_local std::vector<Meeting> meetings;
    static thread_local std::vector<Point> old;
    meetings.clear();
    old = points;
    points.clear();

    const float reach = Margin + Length(motion) + turningReach;
    const auto meet = [&](const Solid& piece, int triangle) {
        const Separation separation = WayOut(piece, triangle, old);
        if (auto meeting = Meet(first->AsSolid(), piece, separation, approach, turningReach, reach)) {
            meetings.emplace_back(*meeting).triangle = triangle;
        }
    };
    const Bounds near = first->bounds.Padded(Margin + turningReach);
    if (Swept(near, motion).Intersects(second->bounds)) second->ForEachPiece(near, motion, std::ref(meet));

    for (const Meeting& meeting : meetings) {
        const Manifold& manifold = IsInnerEdge(meeting, meetings) ? *meeting.ofFace : meeting.manifold;
        for (int i = 0; i < manifold.count; ++i) {
            const Vec3 onFirst = manifold.points[i].onFirst - meeting.lead;
            points.push_back({.localOnFirst = first->pose.InverseTransformPoint(onFirst),
                              .localOnSecond = second->pose.InverseTransformPoint(manifold.OnSecond(i)),
                              .localNormal = second->pose.InverseTransformDirection(manifold.normal),
                              .triangle = meeting.triangle,
                              .onFirst = onFirst});
        }
    }
    if (_pointsAreHistory) KeepOldCorners(old, reach);
    InheritLoads(old, points, first->pose);
    _pointsAreHistory = true;

    _cachedPose = Inverse(second->pose) * first->pose;
    _cachedReach = Length(approach) < GrazingDepth ? Margin : 0;
}

Separation Contact::WayOut(const Solid& piece, int triangle, const std::vector<Point>& old) const {
    Separation separation = Separate(first->AsSolid(), piece);

    // The shortest way out of a triangle may lead sideways, into the next one of the same floor.
    if (triangle >= 0 && separation.gap < -GrazingDepth &&
        second->geometry.mesh->IsInMidSurface(triangle, second->ToMeshSpace(separation.onSecond))) {
        const Vec3 side = piece.pose.InverseTransformDirection(first->pose.position - separation.onSecond);
        separation.normal = piece.pose.TransformDirection(piece.shape.FeatureTowards(side).normal);
    }

    // Something thin that is pressed halfway through must come back out on the side that it came from.
    if (!touching || !_pointsAreHistory) return separation;
    const auto before = std::ranges::find(old, triangle, &Point::triangle);
    if (before == old.end()) return separation;
    const Vec3 normal = second->pose.TransformDirection(before->localNormal);
    const float turn = Dot(normal, separation.normal);
    if (turn < ThinTurn) return SeparateAlong(first->AsSolid(), piece, normal);
    // So must a body pressed a little way into the scenery whose shortest way out has turned to lead down, through the
    // scenery's underside: a dart pushed into the foot of a pillar that stands on the floor, pushed down by the one and
    // up by the other, stayed caught half inside the floor. What lies deep inside, as a pan let go from the hand
    // half inside the dishwasher's frame over its basket, goes the shortest way.
    const bool intoScenery = !first->body || !second->body;
    const float down = -(first->body ? separation.normal : -separation.normal).y;
    if (!intoScenery || separation.gap > -GrazingDepth || down < DownwardWayOut || turn > SceneryTurn)
        return separation;
    const Separation along = SeparateAlong(first->AsSolid(), piece, normal);
    return along.gap > -PressedDepth ? along : separation;
}

// A hull that rocks on a ridge shows one face at a time. Without the corners of the other it would sink in at each
// swing, be lifted out, and so rock for ever.
void Contact::KeepOldCorners(const std::vector<Point>& old, float reach) {
    constexpr size_t MaxPoints = 8;
    constexpr float MaxDrift = 0.005f;
    const auto isHull = [](const Fixture* fixture) {
        return fixture->geometry.shape.GetKind() == ConvexShape::Kind::Hull;
    };
    if (points.empty() || !(isHull(first) || isHull(second))) return;

    for (Point point : old) {
        Locate(point);
        const bool holds = point.gap < reach && Dot(point.localNormal, points.front().localNormal) > 0.9f &&
                           DistanceSquared(point.onFirst, point.onSecond) - Square(point.gap) < Square(MaxDrift);
        const auto isSame = [&](const Point& other) {
            return DistanceSquared(other.onFirst, point.onFirst) < Square(Margin);
        };
        if (!holds || points.size() >= MaxPoints || std::ranges::any_of(points, isSame)) continue;
        point.load = 0;
        point.friction = {};
        points.push_back(point);
    }
}

void Contact::Locate(Point& point) const {
    point.onFirst = first->pose.TransformPoint(point.localOnFirst);
    point.onSecond = second->pose.TransformPoint(point.localOnSecond);
    point.normal = second->pose.TransformDirection(point.localNormal);
    point.gap = Dot(point.onFirst - point.onSecond, point.normal);
}

bool Contact::IsPressing() const {
    const float slack = touching ? Margin / 2 : 0;
    return std::ranges::any_of(points, [&](const Point& point) { return point.impulse > 0 || point.gap < slack; });
}

bool Contact::Overlaps() const {
    if (first->bounds.Intersects(second->bounds) && second->SeparationOf(first->AsSolid()).gap < 0) return true;
    const Vec3 displacement = first->displacement - second->displacement;
    if (touching || IsZero(displacement) || !Swept(first->bounds, -displacement).Intersects(second->bounds))
        return false;

    // Backwards from where it is now. Ending inside means that it has just left, which is no new visit.
    return second->SweptBy(first->AsSolid(), -displacement) &&
           second->SeparationOf(first->AsSolid().Moved(-displacement)).gap >= 0;
}

}  // namespace engine::physics
