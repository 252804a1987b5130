/*
 * Builds navigation meshes from small hand-made scenes and checks what their queries answer:
 * paths, nearest points, straight walks and walls. The helpers append triangles to a
 * NavMeshSource, so a scene is put together first and only then handed to the NavMesh constructor.
 * Distances are in metres and the floor's top lies at y = 0, so expected numbers can be read off
 * the boxes. No mesh is shared between tests, but the heap test changes malloc's trim threshold,
 * which holds for the whole process.
 */
#include <thread>

#include <gtest/gtest.h>
#include <malloc.h>

#include "engine/base/Geometry.h"
#include "engine/navigation/NavMesh.h"

namespace engine {
namespace {

// The corners must go round the quad, since it is split along the diagonal from a to c; in zigzag
// order the two triangles would overlap and leave part of it bare.
void AddQuad(NavMeshSource& source, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    source.triangles.insert(source.triangles.end(), {a, b, c, a, c, d});
}

void AddBox(NavMeshSource& source, Vec3 min, Vec3 max) {
    const Bounds box = Bounds::FromMinMax(min, max);
    // Neighbours in a row differ in one bit of the corner's index, as in 0, 1, 3, 2; with a bit
    // for each axis, that goes round the face as AddQuad needs.
    constexpr int Faces[6][4]{{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : Faces) AddQuad(source, box.Corner(f[0]), box.Corner(f[1]), box.Corner(f[2]), box.Corner(f[3]));
}

NavMeshSource Floor() {
    NavMeshSource source;
    AddBox(source, {-10, -0.2f, -6}, {10, 0, 6});
    return source;
}

/// A wall along x = 0 with a gap about z = 0.
NavMeshSource TwoRooms(float doorWidth) {
    // A door of 1.1 leaves z from -0.55 to 0.55 open; the walls run on to the floor's edges, so
    // there is no other way across.
    NavMeshSource source = Floor();
    AddBox(source, {-0.1f, 0, -6}, {0.1f, 3, -doorWidth / 2});
    AddBox(source, {-0.1f, 0, doorWidth / 2}, {0.1f, 3, 6});
    return source;
}

NavMeshZone Square(float halfSize) {
    const float h = halfSize;
    return {.footprint = {Vec3(-h, 0, -h), Vec3(-h, 0, h), Vec3(h, 0, h), Vec3(h, 0, -h)}, .bottom = -1};
}

// Measured to the segments, not just the path's points: a long segment can pass close by with both
// its ends far off. With fewer than two points there is no segment and the result is Infinity.
float Clearance(const NavPath& path, Vec3 point) {
    float nearest = Infinity;
    for (size_t i = 1; i < path.points.size(); ++i) {
        nearest = Min(nearest, FlatDistance(point, ClosestPointOnSegment(point, path.points[i - 1], path.points[i])));
    }
    return nearest;
}

TEST(NavMesh, PathGoesThroughTheDoorAndKeepsClearOfItsPosts) {
    for (const float doorWidth : {1.1f, 2.0f}) {
        const NavMesh mesh(TwoRooms(doorWidth));
        const NavPath path = mesh.FindPath({-5, 0, 4}, {5, 0, 4});
        ASSERT_EQ(path.status, PathStatus::Complete) << doorWidth;
        EXPECT_LT(Distance(path.points.front(), {-5, 0, 4}), 0.05f);
        EXPECT_LT(Distance(path.points.back(), {5, 0, 4}), 0.05f);
        // By the middle of the door the route is twice the 6.4 m from (-5, 4) to (0, 0), 12.8 m in
        // all, so the bound leaves little for detours.
        EXPECT_LT(path.Length(), 13.2f);
        EXPECT_GT(Clearance(path, {0.1f, 0, doorWidth / 2}), 0.3f);
    }
}

TEST(NavMesh, UnreachableGoalGivesAPartialPathToTheNearestSpot) {
    const NavMesh mesh(TwoRooms(0.5f));
    const NavPath path = mesh.FindPath({-5, 0, -4}, {5, 0, 4});
    ASSERT_EQ(path.status, PathStatus::Partial);
    EXPECT_LT(Distance(path.points.back(), {-0.5f, 0, 4}), 0.25f);

    const NavPoint west = *mesh.Nearest({-5, 0, 0});
    EXPECT_EQ(mesh.RegionCount(), 2);
    EXPECT_NE(west.region, mesh.Nearest({5, 0, 0})->region);
    EXPECT_LT(mesh.Nearest({5, 0, 0}, {.region = west.region})->position.x, 0);
    EXPECT_FALSE(mesh.Nearest({5, 0, 0}, {.maxDistance = 2, .region = west.region}));
}

TEST(NavMesh, RampsAreClimbedAndTablesAreNot) {
    NavMeshSource source = Floor();
    AddBox(source, {4, 0, -3}, {9, 0.5f, 3});
    AddQuad(source, {2, 0, 1}, {2, 0, 3}, {4, 0.5f, 3}, {4, 0.5f, 1});
    AddBox(source, {-6, 0.7f, -1}, {-4, 0.75f, 1});
    const NavMesh mesh(source);

    const NavPath ontoStage = mesh.FindPath({2, 0, -2}, {6, 0.5f, -2});
    ASSERT_EQ(ontoStage.status, PathStatus::Complete);
    EXPECT_NEAR(ontoStage.points.back().y, 0.5f, 0.05f);
    EXPECT_GT(ontoStage.Length(), 8);

    // A goal on the table still counts as complete: the path is expected to end on the floor
    // beside it, 0.4 m from the edge at x = -4.
    const NavPath toTable = mesh.FindPath({0, 0, 0}, {-4.5f, 0.75f, 0});
    ASSERT_EQ(toTable.status, PathStatus::Complete);
    EXPECT_LT(Distance(toTable.points.back(), {-3.6f, 0, 0}), 0.2f);
}

TEST(NavMesh, AStraightWalkIsOneThatStaysOnTheGroundAllTheWay) {
    const NavMesh mesh(TwoRooms(1.1f));
    const struct {
        Vec3 from, to;
        bool straight;
    } walks[] = {
        {{-5, 0, 4}, {-2, 0, -4}, true},     // across a room
        {{-3, 0, 0}, {3, 0, 0}, true},       // through the door
        {{-5, 0, 4}, {5, 0, 4}, false},      // through the wall
        {{-3, 0, 0.8f}, {3, 0, 2}, false},   // past the door's post, too close
        {{-5, 0, 4}, {-5, 0, 12}, false},    // off the floor
        {{-5, 0.5f, 4}, {-2, 0, -4}, true},  // from above the floor, from the ground under it
    };
    for (const auto& [from, to, straight] : walks) {
        EXPECT_EQ(mesh.IsStraightWalk(from, to), straight)
            << from.x << ", " << from.z << " to " << to.x << ", " << to.z;
    }
}

TEST(NavMesh, ZonesDivertWalkersAndLimitSearches) {
    for (const bool blocked : {false, true}) {
        NavMeshSource source = Floor();
        NavMeshZone& zone = source.zones.emplace_back(Square(2));
        zone.blocked = blocked;
        zone.penalty = 10;
        const NavMesh mesh(source);

        // Round the square's corners it is about 12.9 m against 12 straight across, so even a zone
        // that is only penalised is worth avoiding.
        EXPECT_GT(Clearance(mesh.FindPath({-6, 0, 0}, {6, 0, 0}), {}), 1.8f);
        EXPECT_GT(Length(mesh.Nearest({}, {.maxPenalty = 9})->position), 1.8f);
        EXPECT_EQ(Length(mesh.Nearest({})->position) < 0.1f, !blocked);
        EXPECT_EQ(mesh.Nearest({})->penalty, blocked ? 0u : 10u);
    }
}

TEST(NavMesh, WallsNearAPointHoldEveryWallWithinReachInOrder) {
    NavMeshSource source = TwoRooms(1.1f);
    AddBox(source, {3, 0, 1}, {4, 1, 2});  // a table, whose edge walls an island of floor in
    const NavMesh mesh(source);
    const std::span<const NavWall> all = mesh.Walls();
    ASSERT_GT(all.size(), 8u);
    const auto index = [&](const NavWall& wall) { return &wall - all.data(); };
    const auto sameWall = [](const NavWall& a, const NavWall& b) { return a.from == b.from && a.to == b.to; };

    size_t fewerThanAll = 0;
    for (float x = -12; x <= 12; x += 0.37f) {
        for (float z = -8; z <= 8; z += 0.41f) {
            const Vec3 point(x, 0, z);
            const std::span<const NavWall> near = mesh.WallsNear(point);
            // Without this count, a WallsNear that returned the whole list everywhere would pass
            // both loops below.
            fewerThanAll += near.size() < all.size();
            // The near ones are a part of the whole list, in its order.
            size_t next = 0;
            for (const NavWall& wall : near) {
                while (next < all.size() && !sameWall(all[next], wall)) ++next;
                // The search only moves forward, so a wall that is out of order, or listed more
                // often than in the whole list, runs it off the end.
                ASSERT_LT(next, all.size()) << x << ", " << z;
                ++next;
            }
            for (const NavWall& wall : all) {
                const float distance = FlatDistance(point, ClosestPointOnSegment(point, wall.from, wall.to));
                if (distance > NavMesh::WallReach) continue;
                EXPECT_TRUE(std::ranges::any_of(near, [&](const NavWall& each) { return sameWall(each, wall); }))
                    << "wall " << index(wall) << " at " << distance << " m from " << x << ", " << z;
            }
        }
    }
    EXPECT_GT(fewerThanAll, 0u);
    EXPECT_TRUE(mesh.WallsNear({40, 0, 0}).empty());
    EXPECT_TRUE(mesh.WallsNear({std::numeric_limits<float>::quiet_NaN(), 0, 0}).empty());
}

TEST(NavMesh, ABuildOnAnotherThreadLeavesNoMegabytesInThatThreadsHeap) {
    // As the software renderer has it: freed memory at the top of a heap is kept for good.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    NavMeshSource source;
    AddBox(source, {-30, -0.2f, -30}, {30, 0, 30});
    std::optional<NavMesh> mesh;
    // This figure counts heap memory whether in use or free, so what the build freed but the heap
    // kept shows in the difference.
    const size_t before = mallinfo2().arena;
    std::thread([&] { mesh.emplace(source); }).join();
    const size_t after = mallinfo2().arena;
    mallopt(M_TRIM_THRESHOLD, 128 << 10);

    EXPECT_EQ(mesh->FindPath({-25, 0, -25}, {25, 0, 25}).points.size(), 2u);
    EXPECT_LT(double(after - before) / (1 << 20), 1.0) << "MB kept by the heaps";
}

TEST(NavMesh, OddInputFailsCleanly) {
    EXPECT_TRUE(NavMesh(NavMeshSource{}).FindPath({}, {1, 0, 0}).Failed());

    const NavMesh mesh(Floor());
    EXPECT_TRUE(mesh.FindPath({NAN, 0, 0}, {}).Failed());
    EXPECT_TRUE(mesh.FindPath({0, -500, 0}, {}).Failed());
    // Even a path to where it starts has two points, so code that walks it by segments finds one.
    EXPECT_EQ(mesh.FindPath({1, 0, 1}, {1, 0, 1}).points.size(), 2u);

    NavMeshSource huge = Floor();
    AddBox(huge, {0, 0, 0}, {5000, 1, 5000});
    EXPECT_THROW(NavMesh{huge}, std::runtime_error);
}

}  // namespace
}  // namespace engine
