/*
 * Drops, stacks, slides and tilts bodies in a simulated world and checks how they settle, sleep,
 * wake or keep their speed. The tests share one fixture, which waits for the whole world to sleep
 * and builds a repeatable heap between four walls. A typical test lays its ground, spawns bodies,
 * steps the world and reads poses and velocities back. Physical results are judged within
 * tolerances, while sleeping bodies and repeated runs are compared exactly.
 */
#include "PhysicsTest.h"

namespace engine::test {
namespace {

class Resting : public PhysicsTest {
protected:
    // Steps once before the first look, so a count of zero from before the world has moved cannot
    // end the wait. The count covers the whole world, so one restless body anywhere keeps this
    // from succeeding.
    static bool AllFallAsleep(float seconds) {
        Steps(1);
        return RunUntil([] { return Physics::AwakeBodyCount() == 0; }, seconds);
    }

    /// Drops things of every shape into a pen.
    static std::vector<RigidBody*> Heap(int count) {
        const std::string_view shapes[] = {Crate, Ball, Bottle, Plate, Rod, Shard};
        // Four copies of one wall, turned about the vertical axis. Each is 0.1 thick and centred
        // 0.85 out, so the inner faces stand at 0.8, the bound the settled heap is checked
        // against.
        for (int side = 0; side < 4; ++side) {
            Block("Wall", Euler(0, side * 90.0f, 0) * Vec3(0, 5, 0.85f), {2, 10, 0.1f}, {0, side * 90.0f, 0});
        }
        std::vector<RigidBody*> bodies;
        for (int i = 0; i < count; ++i) {
            // Layers of four in a two by two grid, 0.55 apart. Body 5 starts at (0.25, 0.95,
            // -0.3). Position, shape and rotation depend on the index alone, which makes the heap
            // repeatable.
            const Vec3 position((i % 2) * 0.55f - 0.3f, 0.4f + (i / 4) * 0.55f, (i / 2 % 2) * 0.55f - 0.3f);
            bodies.push_back(&Body(position, shapes[i % 6], R"("mass": 0.5)", Vec3(i * 37, i * 91, i * 53)));
        }
        return bodies;
    }
};

TEST_F(Resting, BottleAndTenPlatesSleepWithBitStableTransforms) {
    Floor();
    std::vector<std::pair<RigidBody*, Vec3>> things;
    const auto put = [&](Vec3 position, std::string_view shape) {
        // The body starts 2 mm above the place recorded for it, so the later check is against
        // where it should land, not where it was spawned.
        things.emplace_back(&Body(position + Vec3(0, 0.002f, 0), shape, R"("mass": 0.4)"), position);
    };
    put({11, 0.13f, 7}, Bottle);
    for (int i = 0; i < 10; ++i) put({12 + 0.004f * (i % 3), 0.01f + 0.02f * i, 7 + 0.005f * (i % 2)}, Plate);

    ASSERT_TRUE(AllFallAsleep(1));
    std::vector<Mat4> transforms;
    for (const auto& [body, place] : things) {
        EXPECT_TRUE(Near(body->Position(), place, 0.005f));
        EXPECT_LT(Angle(body->Owner().Up(), Vector::Up), 0.3f);
        transforms.push_back(body->Owner().LocalToWorld());
    }
    // Keeps something moving nearby while the sleepers' matrices are compared without tolerance.
    Body({10, 1, 7}, Ball);
    RunSeconds(2);
    for (size_t i = 0; i < things.size(); ++i) EXPECT_EQ(things[i].first->Owner().LocalToWorld(), transforms[i]);
}

TEST_F(Resting, StacksStandStillEvenWhenTheyMayNotSleep) {
    Floor();
    Physics::SetSleepThreshold(0);
    RigidBody* plate = nullptr;
    RigidBody* crate = nullptr;
    // Each pass overwrites the pointer, so it ends on the top plate: i = 9 gives x = 0.003 and y =
    // 0.01 + 0.18 = 0.19. The crates likewise end at y = 0.1 + 1.0 = 1.1.
    for (int i = 0; i < 10; ++i) plate = &Body({0.003f * (i % 2), 0.01f + 0.02f * i, 0}, Plate);
    for (int i = 0; i < 6; ++i) crate = &Body({1, 0.1f + 0.2f * i, 0}, Crate, "", {0, 10.0f * i, 0});
    RunSeconds(20);
    EXPECT_TRUE(Near(plate->Position(), {0.003f, 0.19f, 0}, 0.004f));
    EXPECT_TRUE(Near(crate->Position(), {1, 1.1f, 0}, 0.004f));
    EXPECT_LT(Length(plate->Velocity()) + Length(crate->Velocity()), 0.005f);
}

TEST_F(Resting, HeapOfEveryShapeSettlesAndRepeatsExactly) {
    for (const bool triangles : {false, true}) {
        std::vector<Pose> runs[2];
        for (std::vector<Pose>& poses : runs) {
            // Both runs need a fresh world before anything is built, since their poses must match
            // exactly.
            Restart();
            Prepare();
            triangles ? TriangleFloor() : Floor();
            const std::vector<RigidBody*> bodies = Heap(24);
            EXPECT_TRUE(AllFallAsleep(15)) << triangles;
            for (const RigidBody* body : bodies) {
                EXPECT_GT(body->WorldCenterOfMass().y, 0.005f) << triangles;
                // The largest component includes height, so the heap must also have sunk below
                // 0.8, not just stayed inside the walls.
                EXPECT_LT(MaxComponent(Abs(body->WorldCenterOfMass())), 0.8f) << triangles;
                poses.push_back(body->GetPose());
            }
        }
        EXPECT_TRUE(runs[0] == runs[1]);
    }
}

// Other things lying about elsewhere, which reshape the broadphase's tree, do not move a falling heap by a bit: the
// solver takes its contacts and joints in the order they were made, not in the order the tree finds them.
TEST_F(Resting, AHeapFallsTheSameWhateverLiesElsewhere) {
    std::vector<Pose> runs[2];
    for (int bystanders = 0; bystanders < 2; ++bystanders) {
        Restart();
        Prepare();
        Floor();
        const std::vector<RigidBody*> bodies = Heap(24);
        // A chain of rods on hinges, dropped onto the heap, for the joints' order.
        std::string links;
        for (int link = 0; link < 4; ++link) {
            // Doubled braces are fmt's escape for literal ones. Link 0 gets neither a leading
            // comma nor a hinge; each later link is hinged to the one before it.
            links += fmt::format(
                R"({}"Link{}": {{"position": [0.1, 4, {}], "rotation": [90, 0, 0], "components": {{
                    "RigidBody": {{"mass": 0.3}}, {}{}}}}})",
                link ? "," : "", link, -0.3f + float(link) * 0.22f, Rod,
                link ? fmt::format(R"(, "HingeJoint": {{"connectedBody": "../Link{}", "anchor": [0, 0.11, 0]}})",
                                   link - 1)
                     : "");
        }
        Spawn(fmt::format(R"({{"children": {{{}}}}})", links));
        // No crates in the first run and twelve in the second, from z = 4 outwards, clear of the
        // pen. They are made after the heap and the chain, so the creation order of those is the
        // same in both runs.
        for (int i = 0; i < bystanders * 12; ++i)
            Body({-6.0f + float(i % 4) * 1.5f, 0.1f, 4.0f + float(i / 4) * 2}, Crate);
        // A fixed number of steps, not a wait for sleep, so both runs are read at the same moment.
        Steps(150);
        for (const RigidBody* body : bodies) runs[bystanders].push_back(body->GetPose());
    }
    EXPECT_TRUE(runs[0] == runs[1]);
}

TEST_F(Resting, PlateSlapsDownOnASeamAndStopsWobbling) {
    TriangleFloor();
    std::vector<RigidBody*> plates;
    for (int i = 0; i < 30; ++i)
        plates.push_back(&Body({i - 15.0f, 0.4f, i - 15.0f}, Plate, "", Vec3(30 + i, i * 47, 0)));
    EXPECT_TRUE(AllFallAsleep(4));
    // A plate is 0.02 thick, so only one lying flat has its centre at 0.01.
    for (const RigidBody* plate : plates) EXPECT_NEAR(plate->Position().y, 0.01f, 0.002f);
}

TEST_F(Resting, OddShapesComeToRestToo) {
    Floor();
    // Mostly degenerate shapes: coplanar points, points in a line, a single point, a box without
    // height and a very thin capsule. The last combines three colliders; its "#foot" suffix keeps
    // the two cylinder keys distinct.
    const std::string_view shapes[] = {
        R"("MeshCollider": {"mesh": {"points": [[0, 0, 0], [0.2, 0, 0], [0, 0, 0.1], [0.2, 0, 0.15]]}})",
        R"("MeshCollider": {"mesh": {"points": [[0, 0, 0], [0.1, 0, 0], [0.2, 0, 0]]}})",
        R"("MeshCollider": {"mesh": {"points": [[0, 0, 0]]}})",
        R"("BoxCollider": {"size": [0.15, 0, 0.07]})",
        R"("CapsuleCollider": {"radius": 0.004, "height": 0.08})",
        R"("CylinderCollider": {"radius": 0.18, "height": 0.05}, "CapsuleCollider": {"radius": 0.02, "height": 0.7, "center": [0, -0.35, 0]},
           "CylinderCollider#foot": {"radius": 0.2, "height": 0.02, "center": [0, -0.7, 0]})",
    };
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 24; ++i)
        bodies.push_back(&Body({i - 12.0f, 1.5f, i % 4 * 3.0f}, shapes[i % 6], "", Vec3(i * 41, i * 13, i * 29)));
    EXPECT_TRUE(AllFallAsleep(12));
    for (const RigidBody* body : bodies) {
        // Accepts heights from -0.001 to 0.501. The message prints x because the bodies are
        // spawned one unit apart along it, which tells them apart.
        EXPECT_NEAR(body->WorldCenterOfMass().y, 0.25f, 0.251f) << body->Position().x;
        EXPECT_TRUE(body->IsSleeping()) << body->Position().x;
    }
}

TEST_F(Resting, BottleRollsStraightAndLevelUntilItStops) {
    Floor();
    RigidBody& bottle = Body({0, 0.035f, 0}, Bottle, "", {90, 0, 0});
    bottle.SetVelocity({1, 0, 0});
    Steps(10);
    // Sliding turns into rolling at two thirds of the speed.
    EXPECT_NEAR(bottle.Velocity().x, 2.0f / 3, 0.04f);
    // Rolling without slipping along +x turns the bottle negatively about z, at speed over radius:
    // 0.667 / 0.035 is about 19.
    EXPECT_NEAR(bottle.AngularVelocity().z * -0.035f, bottle.Velocity().x, 0.01f);
    for (int step = 0; step < 500 && !bottle.IsSleeping(); ++step) {
        Steps(1);
        ASSERT_NEAR(bottle.Position().y, 0.035f, 0.001f);
    }
    EXPECT_TRUE(bottle.IsSleeping());
    EXPECT_GT(bottle.Position().x, 1);
    EXPECT_NEAR(bottle.Position().z, 0, 0.02f);
}

TEST_F(Resting, FrictionHoldsOnAGentleSlopeAndBrakesOnASteepOne) {
    for (const float degrees : {25.0f, 40.0f}) {
        // The angle doubles as the z position, which keeps the two slopes, each 2 wide, apart.
        const Pose slope{{0, 0, degrees}, Euler(0, 0, -degrees)};
        Block("Slope", slope.position, {20, 1, 2}, {0, 0, -degrees});
        RigidBody& crate = Body(slope.TransformPoint({0, 0.6f, 0}), Crate, "", {0, 0, -degrees});
        Steps(50);
        const float radians = degrees * DegToRad;
        // Expected speed after one second of constant acceleration, so 50 steps must make a
        // second. With friction 0.6, 25 degrees gives a negative value, clamped to zero, and 40
        // degrees gives about 0.643 - 0.460 = 0.183 times G.
        EXPECT_NEAR(Length(crate.Velocity()), Max(G * (std::sin(radians) - 0.6f * std::cos(radians)), 0), 0.03f);
    }
}

TEST_F(Resting, SlidingOverSeamsIsSmooth) {
    TriangleFloor();
    for (int i = 0; i < 6; ++i) Block("Tile", {i - 3.0f, 0.9f, 0}, {1, 0.2f, 4});
    const auto icy = [](std::string_view shape) {
        // Inserts before the last character, so the shape text must end with the brace that closes
        // its collider.
        return std::string(shape).insert(shape.size() - 1, R"(, "material": "ice")");
    };
    // First on the triangle floor beneath the tiles, then on the tiles, whose tops are at 0.9 +
    // 0.1 = 1.
    for (const float floor : {0.0f, 1.0f}) {
        RigidBody* sliders[] = {&Body({-2.3f, floor + 0.1f, -1}, icy(Crate)),
                                &Body({-2.3f, floor + 0.1f, 0}, icy(Ball)),
                                &Body({-2.3f, floor + 0.01f, 1}, icy(Plate))};
        for (RigidBody* slider : sliders) slider->SetVelocity({3.1f, 0, 0});
        // At 50 steps a second the sliders travel 3.1 * 1.4 = 4.34, from -2.3 to 2.04. That
        // crosses four tile seams and stops short of the last tile's end at 2.5.
        Steps(70);
        for (const RigidBody* slider : sliders) EXPECT_TRUE(Near(slider->Velocity(), {3.1f, 0, 0}, 0.03f)) << floor;
    }
}

TEST_F(Resting, SleeperWakesWhenItsWorldChanges) {
    const std::pair<const char*, std::function<void(RigidBody&, SceneObject&)>> changes[] = {
        {"force",
         [](RigidBody& body, SceneObject&) {
             body.AddForce({1, 0, 0});
         }},
        {"velocity",
         [](RigidBody& body, SceneObject&) {
             body.SetVelocity({1, 0, 0});
         }},
        {"support off", [](RigidBody&, SceneObject& table) { table.SetActive(false); }},
        {"support moved", [](RigidBody&, SceneObject& table) { table.SetPosition(table.Position() + Vec3(0, 0, 9)); }},
        {"support ignored",
         [](RigidBody& body, SceneObject& table) {
             body.GetComponent<Collider>()->IgnoreCollision(*table.GetComponent<Collider>());
         }},
        {"own collider on", [](RigidBody& body, SceneObject&) { body.GetComponents<Collider>()[1]->SetEnabled(true); }},
        {"scenery appears",
         [](RigidBody& body, SceneObject&) { Block("Post", body.Position() + Vec3(0.14f, 0, 0), Vec3(0.1f)); }},
    };
    float x = 0;
    for (const auto& [name, change] : changes) {
        // Moving x on by 3 gives each case its own table, away from what earlier cases left
        // behind.
        SceneObject& table = Block("Table", {x += 3, -0.5f, 0}, Vector::One);
        RigidBody& body = Body({x, 0.1f, 0}, fmt::format("{}, {}", Crate, Ball));
        // Switched off before the body falls asleep, so that switching it on is a real change for
        // the case that does so.
        body.GetComponents<Collider>()[1]->SetEnabled(false);
        ASSERT_TRUE(RunUntil([&] { return body.IsSleeping(); }));
        change(body, table);
        Steps(1);
        EXPECT_FALSE(body.IsSleeping()) << name;
    }
}

TEST_F(Resting, BodyPutToSleepStaysSoInMidAir) {
    RigidBody& body = Body({0, 3, 0}, Crate, R"("kinematic": true)");
    body.SetKinematic(false);
    body.Sleep();
    // Setting a zero velocity or a new threshold must not wake the body, unlike the nonzero
    // velocity in the test above.
    body.SetVelocity({});
    body.SetSleepThreshold(0.1f);
    Steps(5);
    EXPECT_EQ(body.Position().y, 3);
}

TEST_F(Resting, OverlapIsUndoneWithoutThrowingThingsApart) {
    Floor();
    // A resting crate's centre is at 0.1, so both start 0.08 deep in the floor, and 0.05 apart
    // they overlap each other by 0.15.
    RigidBody& sunk = Body({0, 0.02f, 0}, Crate);
    RigidBody& twin = Body({0.05f, 0.02f, 0}, Crate);
    for (int step = 0; step < 50; ++step) {
        Steps(1);
        // Checked after each step, because a brief burst of speed would no longer show in the
        // final positions.
        ASSERT_LT(Length(sunk.Velocity()) + Length(twin.Velocity()), 1.5f);
    }
    EXPECT_NEAR(sunk.Position().y, 0.1f, 0.002f);
    EXPECT_NEAR(Distance(sunk.Position(), twin.Position()), 0.21f, 0.03f);
}

}  // namespace
}  // namespace engine::test
