/*
 * Checks casts, overlaps, closest points and batches against surfaces worked out by hand, or
 * against another query that serves as the reference. The tests spawn shapes through the helpers
 * of PhysicsTest and then ask the static functions of Physics, in several cases without running a
 * frame in between. Results land in buffers that the caller provides, and the returned count tells
 * how many slots were filled. Objects are often named after their place or number, so that a
 * string of names shows both what was found and in which order.
 */
#include <thread>

#include "PhysicsTest.h"
#include "engine/base/Random.h"
#include "engine/jobs/Jobs.h"
#include "engine/physics/MeshCollider.h"
#include "support/AllocationCounter.h"

namespace engine::test {
namespace {

using Queries = PhysicsTest;

// Six points without triangles, which become a solid of eight faces. Each face lies where |x| +
// |y| + |z| = 1, so its normal has three parts of equal size, and the volume is 4/3.
constexpr std::string_view Octahedron =
    R"("MeshCollider": {"mesh": {"points": [[1, 0, 0], [-1, 0, 0], [0, 1, 0], [0, -1, 0], [0, 0, 1], [0, 0, -1]]}})";

TEST_F(Queries, CastsAndClosestPointsFindEachShapesSurface) {
    // Each part of a unit normal that leans equally to all three axes.
    const float diagonal = std::sqrt(1.0f / 3);
    // A shape, a point on its surface and the outward normal there, both in the object's own
    // space. For the sphere about (0, 1, 0), the point is (0.3, 0.4, 0) from the centre, a length
    // of 0.5, which gives the normal (0.6, 0.8, 0).
    const std::tuple<std::string_view, Vec3, Vec3> cases[] = {
        {R"("BoxCollider": {"size": [2, 1, 1]})", {1, 0.2f, 0.3f}, Vector::Right},
        {R"("SphereCollider": {"center": [0, 1, 0]})", {0.3f, 1.4f, 0}, {0.6f, 0.8f, 0}},
        {R"("CapsuleCollider": {"axis": "Z"})", {0.3f, 0, 0.9f}, {0.6f, 0, 0.8f}},
        {R"("CylinderCollider": {})", {0.3f, 0.2f, -0.4f}, {0.6f, 0, -0.8f}},
        {R"("CylinderCollider": {"axis": "X"})", {-0.5f, 0.2f, 0.3f}, Vector::Left},
        {Octahedron, {0.3f, 0.3f, 0.4f}, Vec3(diagonal)},
    };
    for (const auto& [shape, localPoint, localNormal] : cases) {
        SCOPED_TRACE(shape);
        SceneObject& object = Make("Shape", {10, 2, -7}, shape, {20, 50, 70});
        // The scale is the same on all axes, so a turned normal stays a normal and round shapes
        // stay round.
        object.SetLocalScale(Vec3(2));
        const Collider& collider = *object.GetComponent<Collider>();
        const Vec3 point = object.TransformPoint(localPoint), normal = object.TransformDirection(localNormal);
        // About 27 degrees off the normal, since the sideways part is half as long. A cast
        // straight down the normal would not tell a wrong normal from the reversed direction of
        // the ray.
        const Vec3 slanted = Normalized(normal + Perpendicular(normal) * 0.5f);

        for (const float radius : {0.0f, 0.25f}) {
            // When a sphere touches the surface at `point`, its centre is one radius out along the
            // normal. Starting 3 back from there makes the expected distance 3 for both radii,
            // while the reported point stays on the surface.
            const Ray ray{point + normal * radius + slanted * 3.0f, -slanted};
            const auto hit = radius == 0 ? Physics::Raycast(ray) : Physics::SphereCast(ray, radius);
            ASSERT_TRUE(hit);
            EXPECT_NEAR(hit->distance, 3, 2e-3f);
            EXPECT_TRUE(Near(hit->point, point, 2e-3f));
            EXPECT_TRUE(Near(hit->normal, normal, 5e-3f));
        }
        // This line ends just short of the surface, about 9 mm above it.
        EXPECT_FALSE(Physics::Linecast(point + slanted * 3.0f, point + slanted * 0.01f));
        // A ray that begins within a shape and leaves through its far side does not hit it.
        EXPECT_FALSE(Physics::Raycast({point - normal * 0.1f, -normal}));
        EXPECT_TRUE(Physics::CheckSphere(point + normal * 0.24f, 0.25f));
        EXPECT_FALSE(Physics::CheckSphere(point + normal * 0.26f, 0.25f));

        // Once inactive, the object is gone from the queries of the world, but its collider still
        // answers when asked directly.
        object.SetActive(false);
        EXPECT_FALSE(Physics::Raycast({point + normal, -normal}));
        EXPECT_TRUE(collider.Raycast({point + normal, -normal}));
        EXPECT_TRUE(Near(collider.ClosestPoint(point + normal), point, 2e-3f));
        // A point inside the shape is its own closest point, returned without rounding, hence the
        // exact comparison.
        EXPECT_EQ(collider.ClosestPoint(point - normal * 0.1f), point - normal * 0.1f);

        // Where it would lie elsewhere is where it lies once it is there.
        const Pose elsewhere{{-3, 1, 4}, Euler({10, 80, -30})};
        // Must be asked before the move, or it would predict the pose that the object already has.
        const Bounds predicted = collider.WorldBoundsAt(elsewhere);
        object.SetWorldPose(elsewhere);
        EXPECT_TRUE(Near(predicted.center, collider.WorldBounds().center));
        EXPECT_TRUE(Near(predicted.extents, collider.WorldBounds().extents));
    }
}

TEST_F(Queries, BuffersGetTheNearestThatPassTheFilter) {
    // Unit blocks on the x axis, each named after its x and on the layer of that number. They are
    // made out of order, so sorted results cannot come from the order of creation.
    for (const int x : {6, 2, 8, 4}) Block(std::to_string(x), Vec3(x, 0, 0), Vector::One).SetLayer(x);
    Make("T", {1, 0, 0}, R"("SphereCollider": {"isTrigger": true})");
    // With detectCollisions off, this ball at x = 3 must not appear in any of the results below.
    Body({3, 0, 0}, Ball, R"("detectCollisions": false)");

    const auto cast = [](QueryFilter filter) {
        std::array<RaycastHit, 3> hits;
        std::string names;
        const int count = Physics::RaycastAll({{}, Vector::Right}, hits, 20, filter);
        for (const RaycastHit& hit : std::span(hits).first(count)) names += hit.GetObject()->Name();
        return names;
    };
    // The faces lie at 0.5, 1.5, 3.5, 5.5 and 7.5 along the ray; three slots keep the nearest
    // three, and the trigger counts by default.
    EXPECT_EQ(cast({}), "T24");
    EXPECT_EQ(cast({LayerMask::Everything, Triggers::Ignore}), "246");
    EXPECT_EQ(cast(LayerMask::Of(8) | LayerMask::Of(4)), "48");

    std::array<Ref<Collider>, 2> found;
    // The centre touches the face of block 6 and is 1 from block 8 and 2 from block 4, so the two
    // slots go to 6 and then 8.
    ASSERT_EQ(Physics::OverlapSphere({6.5f, 0, 0}, 10, found), 2);
    EXPECT_EQ(found[0]->Owner().Name() + found[1]->Owner().Name(), "68");
    // The half extents reach from x = 4 to 6 and so into blocks 4 and 6. Turned by 90 degrees, the
    // long side runs along z and the box fits in the gap between them.
    EXPECT_EQ(Physics::OverlapBox({{5, 0, 0}, Euler(0, 90, 0)}, {1, 0.1f, 0.1f}, found), 0);
    EXPECT_EQ(Physics::OverlapBox({{5, 0, 0}}, {1, 0.1f, 0.1f}, found), 2);
    // The lower end reaches down to 0.6 - 0.2 = 0.4, and the top of the block is at 0.5.
    EXPECT_EQ(Physics::OverlapCapsule({8, 5, 0}, {8, 0.6f, 0}, 0.2f, found), 1);
    // Boxes round the shapes: the corner of the trigger ball's box is outside the ball.
    ASSERT_EQ(Physics::OverlapBounds({{5, 0, 0}, {1, 0.1f, 0.1f}}, found, LayerMask::Of(4) | LayerMask::Of(6)), 2);
    EXPECT_EQ(found[0]->Owner().Name() + found[1]->Owner().Name(), "64");
    // On each axis 0.45 is within the 0.5 of the ball's box, but the distance to the ball's centre
    // is about 0.78, beyond its radius of 0.5.
    const Bounds corner{{1.45f, 0.45f, 0.45f}, Vec3(0.02f)};
    EXPECT_EQ(Physics::OverlapBox({corner.center}, corner.extents, found), 0);
    EXPECT_EQ(Physics::OverlapBounds(corner, found), 1);
    EXPECT_EQ(Physics::OverlapBounds(corner, found, {LayerMask::Everything, Triggers::Ignore}), 0);
    // From height 3 down to the block's top at 0.5, less the radius of 0.2.
    EXPECT_NEAR(Physics::CapsuleCast({8, 3, -2}, {8, 3, 2}, 0.2f, Vector::Down)->distance, 2.3f, 3e-3f);

    // One that changes its layer is found on its new layer alone, by the ray and by the overlap.
    SceneObject& moved = Block("9", {10, 0, 0}, Vector::One);
    moved.SetLayer(9);
    EXPECT_EQ(cast(LayerMask::Of(9)), "9");
    moved.SetLayer(3);
    EXPECT_EQ(cast(LayerMask::Of(9)), "");
    EXPECT_EQ(cast(LayerMask::Of(3) | LayerMask::Of(8)), "89");
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.1f, found, LayerMask::Of(9)), 0);
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.1f, found, LayerMask::Of(3)), 1);
}

TEST_F(Queries, AnOverlapOfACrowdOnANewThreadTakesNoNewMemoryAfterItsFirst) {
    // A grid of 8 by 6 with steps of 0.1, centred on (0.35, 0, 0.25), where the second overlap is
    // asked.
    for (int i = 0; i < 48; ++i)
        Block(fmt::format("Box{}", i), {0.1f * float(i % 8), 0, 0.1f * float(i / 8)}, Vec3(0.05f));
    Block("Alone", {10, 0, 0}, Vector::One);
    RunFrames();
    // Queries of a frame run on the workers too, each thread with lists of its own.
    std::thread([] {
        std::array<Ref<Collider>, 64> found;
        // The thread's first query meets a single box. The lists it sets up must already be large
        // enough for the 48 of the next one, not merely for what it found.
        EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.2f, found), 1);
        // Created after the first query, whose own allocations are allowed.
        const AllocationCounter allocations;
        EXPECT_EQ(Physics::OverlapSphere({0.35f, 0, 0.25f}, 2, found), 48);
        EXPECT_EQ(allocations.Count(), 0u);
    }).join();
}

// Upright capsules about a probe: one with its core in the probe's core, whose depth is the costly part to find, two
// that its skin reaches and one beyond. Whatever the overlap leaves unmeasured, the deepest still comes first.
TEST_F(Queries, AnOverlapPutsTheDeepestFirstAndFindsOneLyingInItsCore) {
    // With half a height of 0.5 and a radius of 0.2, the core runs from -0.3 to 0.3 and overlaps
    // the probe's in height, so the distance between the cores is just the difference in x.
    const auto upright = [](std::string name, float x) {
        Make(std::move(name), {x, 0, 0}, R"("CapsuleCollider": {"radius": 0.2, "height": 1})");
    };
    // The radii add up to 0.5, so the depths are 0.05 at 0.45 and 0.15 at 0.35. The shallow one is
    // made first, to show that depth sets the order.
    upright("Far", 2);
    upright("Shallow", 0.45f);
    upright("Deeper", 0.35f);
    std::array<Ref<Collider>, 4> found;
    const auto names = [&](int count) {
        std::string all;
        for (const Ref<Collider>& collider : std::span(found).first(static_cast<size_t>(count)))
            all += collider->Owner().Name() + " ";
        return all;
    };
    EXPECT_EQ(names(Physics::OverlapCapsule({0, -0.2f, 0}, {0, 0.2f, 0}, 0.3f, found)), "Deeper Shallow ");
    upright("Inside", 0);
    EXPECT_EQ(names(Physics::OverlapCapsule({0, -0.2f, 0}, {0, 0.2f, 0}, 0.3f, found)), "Inside Deeper Shallow ");
    // The thin probe reaches 0.05 + 0.2 = 0.25. The cores of Inside and Deeper are 0.05 and 0.3
    // away, so only the first is met.
    EXPECT_EQ(names(Physics::OverlapCapsule({0.05f, -0.2f, 0}, {0.05f, 0.2f, 0}, 0.05f, found)), "Inside ");
}

// More of them than the slots hold, made in no order: those kept are the deepest, deepest first.
TEST_F(Queries, AnOverlapWithTooFewSlotsKeepsTheDeepestInOrder) {
    // The sphere meets all eight, since the furthest centre is at 0.7. The depth falls by 0.1 with
    // each number, so 0, 1 and 2 must remain.
    for (const int at : {5, 1, 7, 3, 0, 6, 2, 4})
        Make(std::to_string(at), {0.1f * float(at), 0, 0}, R"("SphereCollider": {"radius": 0.05})");
    std::array<Ref<Collider>, 3> found;
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, found), 3);
    std::string names;
    for (const Ref<Collider>& collider : found) names += collider->Owner().Name() + " ";
    EXPECT_EQ(names, "0 1 2 ");
}

// A blast's ball among a crowd of shapes of every kind, large and small, turned every way, some of them around its
// centre and a floor of triangles beneath: with any number of slots, those kept are the deepest of all that it meets,
// in the same order, however few are read to find them.
TEST_F(Queries, ABallWithFewSlotsKeepsTheDeepestOfAllThatItMeets) {
    TriangleFloor();
    RandomGenerator dice(11);
    const std::string_view shapes[] = {R"("BoxCollider": {"size": [0.4, 1.5, 0.3]})",
                                       R"("SphereCollider": {"radius": 0.3})",
                                       R"("CapsuleCollider": {"radius": 0.15, "height": 1.2})",
                                       R"("CylinderCollider": {})",
                                       Octahedron,
                                       R"("BoxCollider": {"size": [6, 0.2, 6]})"};
    for (int i = 0; i < 240; ++i) {
        SceneObject& thing = Make(std::to_string(i), dice.Range(Vec3(-9, 0, -9), Vec3(9, 3, 9)),
                                  shapes[static_cast<size_t>(i) % std::size(shapes)], dice.Range(Vec3(-90), Vec3(90)));
        thing.SetLocalScale(Vec3(dice.Range(0.5f, 2.0f)));
    }
    // More slots than the 241 colliders of the scene, so `all` can hold whatever a ball meets and
    // serves as the reference for the smaller buffers.
    std::vector<Ref<Collider>> all(512), some(512);
    for (int round = 0; round < 60; ++round) {
        const Vec3 center = dice.Range(Vec3(-6, 0, -6), Vec3(6, 2, 6));
        const float radius = dice.Range(0.5f, 10.0f);
        const int met = Physics::OverlapSphere(center, radius, all);
        // A full buffer could have dropped some, and would then prove nothing.
        ASSERT_LT(met, int(all.size()));
        // With no slots at all the count must be 0, and with more slots than were met it must be
        // the number met.
        for (const int slots : {0, 1, 3, 20, 100}) {
            const int kept = Physics::OverlapSphere(center, radius, std::span(some).first(size_t(slots)));
            ASSERT_EQ(kept, std::min(met, slots)) << "round " << round << ", slots " << slots;
            // Compared slot by slot, so the few must be the beginning of the full list, in the
            // same order.
            for (int i = 0; i < kept; ++i)
                ASSERT_EQ(some[size_t(i)], all[size_t(i)]) << "round " << round << ", slots " << slots << ", " << i;
        }
    }
}

// A long capsule laid slantwise, as a flame's is, among small balls inside its box: those that its skin reaches along
// its length and at its end, however narrowly, and none that it passes by a centimetre.
TEST_F(Queries, ALongSlantedCapsuleFindsWhatItsSkinReachesAndNothingBesideIt) {
    const Vec3 start{-4, 0, -3}, end{4, 1, 3};
    // `across` is level and at a right angle to the capsule. Its cross product with `along` gives
    // the second direction, so balls are set off both sideways and up or down.
    const Vec3 along = Normalized(end - start), across = Normalized(Cross(along, Vector::Up));
    int expected = 0, index = 0;
    // Adds up how many should be found as the balls are placed, which keeps the expected count in
    // step with the cases.
    const auto ball = [&](Vec3 at, bool reached) {
        Make(std::to_string(index++), at, R"("SphereCollider": {"radius": 0.1})");
        expected += reached;
    };
    // The capsule's radius and the ball's make 0.35.
    for (const float share : {0.1f, 0.5f, 0.9f}) {
        const Vec3 on = Lerp(start, end, share);
        // At each of the three places 4 of 8 balls are within reach, and 1 of the 2 at the end,
        // which makes 13 of 26. The 32 slots could hold them all, so a wrong extra one would show
        // in the count.
        for (const auto& [off, reached] : {std::pair{0.3f, true}, {0.34f, true}, {0.36f, false}, {1.5f, false}}) {
            ball(on + across * off, reached);
            ball(on - Normalized(Cross(across, along)) * off, reached);
        }
    }
    ball(end + along * 0.34f, true);
    ball(end + along * 0.36f, false);
    std::array<Ref<Collider>, 32> found;
    EXPECT_EQ(Physics::OverlapCapsule(start, end, 0.25f, found), expected);
}

// The centre is 0.1 above the floor with a radius of 0.3, so the sphere overlaps it from the
// start. The hit then has distance 0, the floor point under the centre and the floor's normal.
TEST_F(Queries, SphereThatStartsInsideGetsAUsablePoint) {
    Floor();
    const auto hit = Physics::SphereCast({{3, 0.1f, 4}, Vector::Right}, 0.3f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->distance, 0);
    EXPECT_TRUE(Near(hit->point, {3, 0, 4}));
    EXPECT_TRUE(Near(hit->normal, Vector::Up));
}

TEST_F(Queries, TrianglesHaveAFrontAndTextureCoordinates) {
    SceneObject& floor = TriangleFloor();
    // Mirrors and halves x and doubles z, so the floor reaches to 10 in x and 40 in z. The
    // mirroring reverses the order of the corners, yet the front must still face up.
    floor.SetLocalScale({-0.5f, 1, 2});
    const auto hit = Physics::Raycast({{5, 3, 20}, Vector::Down});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(Near(hit->normal, Vector::Up));
    // The world point (5, 20) is (-10, 10) in the mesh's own x and z, hence (-10 + 20) / 40 = 0.25
    // and (10 + 20) / 40 = 0.75.
    EXPECT_TRUE(Near(FromXz(hit->textureCoord), {0.25f, 0, 0.75f}));
    // From below the ray meets only the backs of the triangles, which do not count.
    EXPECT_FALSE(Physics::Raycast({{5, -3, 20}, Vector::Up}));
    EXPECT_FALSE(Physics::Raycast({{11, 3, 20}, Vector::Down}));
    EXPECT_TRUE(Near(floor.GetComponent<Collider>()->ClosestPoint({15, 3, 0}), {10, 0, 0}));
}

TEST_F(Queries, MeshComesFromAModelMirroredAndTheRightWayOut) {
    // One triangle, read without indices: nine floats make the 36 bytes that the JSON declares.
    const std::array<float, 9> corners{0, 0, 0, 0, 0, 1, 1, 0, 0};
    std::string json =
        R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
        "nodes": [{"children": [1]}, {"name": "Lid", "mesh": 0, "translation": [2, 1, 0]}], "buffers": [{"byteLength": 36}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}], "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}]})";
    // Spaces at the end are valid JSON. They fix the chunk's length at 512, a multiple of four as
    // the format asks, so the sizes in the header can be written as constants.
    json.resize(512, ' ');
    // Gives the raw bytes of a value. For the literal "BIN" these include its closing zero, which
    // makes the four bytes of the chunk's type.
    const auto bytes = [](const auto& value) {
        return std::string(reinterpret_cast<const char*>(&value), sizeof value);
    };
    // The format's magic word, version and total length, then two chunks, each with its length,
    // type and content.
    WriteContent("models/box.glb", "glTF" + bytes(2) + bytes(12 + 8 + 512 + 8 + 36) + bytes(512) + "JSON" + json +
                                       bytes(36) + bytes("BIN") + bytes(corners));

    Make("Whole", {}, R"("MeshCollider": {"mesh": "models/box"})");
    Make("Part", {}, R"("MeshCollider": {"mesh": "models/box#Lid"})");
    // The whole model keeps the node's translation, and loading negates x: the lid lies at height
    // 1 and from x = -2 to -3. The ray from 5 thus travels 4, and hits only if the triangle still
    // faces up after the mirroring.
    EXPECT_EQ(Physics::Raycast({{-2.2f, 5, 0.2f}, Vector::Down}).value().distance, 4);
    // Loaded by name, the node's mesh lies at the origin without its translation, so it is found
    // near x = 0.
    EXPECT_EQ(Physics::Raycast({{-0.2f, 5, 0.2f}, Vector::Down}).value().GetObject()->Name(), "Part");
    // The model has no node of that name.
    EXPECT_THROW(Assets::Load<CollisionMesh>("models/box#Handle"), ContentError);
    // The triangle refers to points 1 and 2, but there is only point 0.
    EXPECT_THROW(CollisionMesh::FromData(Data::Parse(R"({"points": [[0, 0, 0]], "triangles": [0, 1, 2]})")),
                 ContentError);
}

TEST_F(Queries, StaticTrianglesEncloseTheSolidSceneryOnly) {
    Block("Box", {5, 1, 0}, {1, 2, 3}, {10, 20, 30});
    // The negative x mirrors the gem, and its volume becomes 4/3 * 3 = 4.
    Make("Gem", {0, 0, 5}, Octahedron).SetLocalScale({-1, 3, 1});
    Make("Zone", {}, R"("BoxCollider": {"isTrigger": true})");
    Block("Other layer", {}, Vector::One).SetLayer(7);
    Body({}, Crate);
    // A button's post is held still, and stands like scenery; its cap moves, and a free jointed thing too.
    SceneObject& post = Make("Post", {-5, 0, 0}, R"("ArticulationBody": {"immovable": true}, "BoxCollider": {})");
    Make("Cap", {-5, 1, 0}, R"("ArticulationBody": {"jointType": "Prismatic"}, "BoxCollider": {})").SetParent(&post);
    Make("Loose", {-9, 0, 0}, R"("ArticulationBody": {}, "BoxCollider": {})");

    const std::vector<Vec3> corners = Physics::StaticTriangles(LayerMask::Of(0));
    // Twelve triangles for the box, eight for the gem and twelve for the post, with three corners
    // each.
    ASSERT_EQ(corners.size(), 3u * (12 + 8 + 12));
    float volume = 0;
    // Sums the signed volumes of the tetrahedra between the origin and each triangle. This gives
    // the enclosed volume only if the triangles face outwards: a gem turned inside out would
    // subtract its 4, for 3 in all instead of 11.
    for (size_t i = 0; i < corners.size(); i += 3) volume += Dot(corners[i], Cross(corners[i + 1], corners[i + 2])) / 6;
    EXPECT_NEAR(volume, 6 + 4 + 1, 1e-3f);
}

// A held thing meets nothing, but may ask where it would: only solid scenery that its layer meets counts.
TEST_F(Queries, AColliderSwitchedOffTellsWhereItWouldBeInsideScenery) {
    Block("Wall", {0, 1, 2}, {4, 2, 0.2f});
    Make("Zone", {0, 1, -2}, R"("BoxCollider": {"isTrigger": true, "size": [4, 2, 0.2]})");
    Body({0, 1, -4}, R"("BoxCollider": {"size": [4, 2, 0.2]})", R"("kinematic": true)");
    Block("Glass", {4, 1, 0}, {0.2f, 2, 4}).SetLayer(7);
    // The held body stays on layer 0, so the glass on layer 7 is not in its way.
    Physics::SetLayersCollide(0, 7, false);
    SceneObject& ignored = Block("Screen", {-4, 1, 0}, {0.2f, 2, 4});

    RigidBody& held =
        Body({0, 1, 0}, R"("CapsuleCollider": {"radius": 0.2, "height": 1, "axis": "Z"})", R"("kinematic": true)");
    Collider& shape = *held.GetComponent<Collider>();
    // Set while the collider is still on; it must hold after the collider is switched off as well.
    shape.IgnoreCollision(*ignored.GetComponent<Collider>());
    shape.SetEnabled(false);
    RunFrames();
    // The wall fills z from 1.9 to 2.1. The capsule reaches 0.5 from its centre along its axis and
    // 0.2 to the side, so at 1.45 its end is at 1.95, and turned at 1.75 its side is there too.
    const std::tuple<Vec3, Quat, bool> cases[] = {
        {{0, 1, 0}, IdentityRotation, false},
        {{0, 1, 1.45f}, IdentityRotation, true},   // its end 5 cm into the wall
        {{0, 1, 1.35f}, IdentityRotation, false},  // 5 cm short of it
        {{0, 1, 1.75f}, Euler({0, 90, 0}), true},  // turned, its side in the wall
        {{0, 1, 2.4f}, Euler({0, 90, 0}), false},  // wholly beyond it
        {{0, 1, -2}, IdentityRotation, false},     // a trigger
        {{0, 1, -4}, IdentityRotation, false},     // a body
        {{4, 1, 0}, IdentityRotation, false},      // a layer that it does not meet
        {{-4, 1, 0}, IdentityRotation, false},     // what it passes through
    };
    for (const auto& [position, rotation, meets] : cases) {
        SCOPED_TRACE(fmt::format("({}, {}, {})", position.x, position.y, position.z));
        // The pose is only asked about; the held body itself is not moved.
        EXPECT_EQ(shape.MeetsSceneryAt({position, rotation}), meets);
    }
}

TEST_F(Queries, BatchesAnswerExactlyAsSingleQueriesOnAnyNumberOfWorkers) {
    TriangleFloor();
    const std::string_view shapes[] = {Crate, Ball, Bottle, Plate, Rod, Shard};
    // Places come from the index alone, so every run sees the same scene and the same queries.
    const auto scatter = [](int i) { return Vec3(std::sin(i * 1.7f), 1.1f + std::sin(i * 2.9f), std::sin(i * 0.37f)); };
    for (int i = 0; i < 120; ++i) Make("Prop", scatter(i), shapes[i % 6], Vec3(i * 31));

    constexpr int Count = 2000, MaxHits = 3;
    std::vector<CastCommand> casts;
    std::vector<OverlapSphereCommand> overlaps;
    // Flat buffers in which query i owns the MaxHits slots from i * MaxHits on; query 2, for
    // example, has slots 6 to 8.
    std::vector<RaycastHit> singleHits(Count * MaxHits), hits(Count * MaxHits);
    std::vector<Ref<Collider>> singleFinds(Count * MaxHits), finds(Count * MaxHits);
    for (int i = 0; i < Count; ++i) {
        const Ray ray = Ray::Between(scatter(i + 500) * 2.0f, scatter(i * 3));
        // Even commands have radius 0 and are compared with plain rays, odd ones with spheres of
        // 0.05.
        casts.push_back({ray, 10, i % 2 * 0.05f});
        overlaps.push_back({scatter(i + 200), 0.15f});
        const auto own = std::span(singleHits).subspan(i * MaxHits, MaxHits);
        i % 2 == 0 ? Physics::RaycastAll(ray, own, 10) : Physics::SphereCastAll(ray, 0.05f, own, 10);
        Physics::OverlapSphere(overlaps[i].center, 0.15f, std::span(singleFinds).subspan(i * MaxHits, MaxHits));
    }
    // Makes sure that the comparison is not between mostly empty buffers: over 2000 of the 6000
    // slots must hold a hit.
    ASSERT_GT(std::ranges::count_if(singleHits, [](const RaycastHit& hit) { return hit.collider != nullptr; }), Count);

    const int workersBefore = Jobs::WorkerCount();
    // With no workers at all, with one, and with several, the answers must be the same.
    for (const int workers : {0, 1, 7}) {
        Jobs::SetWorkerCount(workers);
        Physics::CastBatch(casts, hits, MaxHits);
        Physics::OverlapSphereBatch(overlaps, finds, MaxHits);
        const auto essence = [](const RaycastHit& hit) {
            return std::tuple(hit.collider, hit.distance, hit.point, hit.normal);
        };
        // Every slot is compared, the unfilled ones included, and without tolerance.
        EXPECT_TRUE(std::ranges::equal(hits, singleHits, {}, essence, essence)) << workers;
        EXPECT_TRUE(finds == singleFinds) << workers;
    }
    // The number of workers outlasts this test, so it is put back. The checks in the loop are
    // EXPECT, which do not leave the test before this line.
    Jobs::SetWorkerCount(workersBefore);
}

}  // namespace
}  // namespace engine::test
