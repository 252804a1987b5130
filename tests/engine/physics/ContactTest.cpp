#include "PhysicsTest.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "support/AllocationCounter.h"

namespace engine::test {
namespace {

using Contacts = PhysicsTest;

constexpr std::string_view Pellet = R"("SphereCollider": {"radius": 0.01})";
constexpr std::string_view Zone = R"("BoxCollider": {"isTrigger": true})";

TEST_F(Contacts, DroppedBoxReportsItsMomentumToBothSides) {
    Ear& floorEar = Floor().AddComponent<Ear>();
    // Wherever in a step the landing falls, the whole blow comes in one report.
    for (const float height : {1.0f, 1.02f, 1.04f, 1.06f, 1.08f}) {
        RigidBody& box = Body({height * 100 - 100, height + 0.1f, 0}, Crate);
        Ear& ear = box.Owner().AddComponent<Ear>();
        Steps(30);
        ASSERT_EQ(ear.Take(), "hit Floor;");

        const float speed = std::sqrt(2 * G * height);
        const Collision& hit = ear.hits[0];
        EXPECT_TRUE(Near(hit.impulse, {0, speed, 0}, 0.05f * speed));
        EXPECT_TRUE(Near(hit.relativeVelocity, {0, speed, 0}, 0.07f * speed));
        EXPECT_EQ(hit.pointCount, 4);
        EXPECT_TRUE(Near(hit.points[0].normal, Vector::Up));
        EXPECT_NEAR(hit.points[0].point.y, 0, 1e-3f);
        EXPECT_FALSE(hit.otherBody);
        EXPECT_TRUE(Near(ear.lastStay.impulse, {0, G * Time::FixedStep, 0}, 0.01f));

        const Collision& mirrored = floorEar.hits.back();
        EXPECT_EQ(mirrored.impulse, -hit.impulse);
        EXPECT_TRUE(Near(mirrored.points[0].normal, Vector::Down));
        EXPECT_EQ(mirrored.OtherRigidBody(), &box);

        box.SetVelocity({0, 3, 0});
        Steps(3);
        EXPECT_EQ(ear.Take(), "part Floor;");
        box.Owner().Destroy();
    }
}

TEST_F(Contacts, ThingsThatTouchAgainAllocateNothing) {
    Floor();
    std::vector<RigidBody*> boxes;
    for (int i = 0; i < 3; ++i) boxes.push_back(&Body({float(i), 0.1f, 0}, Crate));
    // Lifted and let fall: each leaves the floor's contact behind and comes back into a new one.
    const auto dropAll = [&] {
        for (RigidBody* box : boxes) {
            box->MovePosition(box->Owner().Position() + Vec3(0, 1, 0));
            box->SetVelocity({});
        }
        Steps(40);
        for (RigidBody* box : boxes) EXPECT_NEAR(box->Owner().Position().y, 0.1f, 0.01f);
    };
    Steps(1);
    dropAll();
    const AllocationCounter allocations;
    for (int i = 0; i < 3; ++i) dropAll();
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(Contacts, CollidersSwitchedOnLongAfterTheyWokeTakeNoNewMemory) {
    Floor();
    // Limbs of two shapes, which are off until their owner falls, as a guest's are.
    std::vector<RigidBody*> limbs;
    for (int i = 0; i < 2; ++i) {
        limbs.push_back(
            &Body({i * 2.0f, 0.3f, 0}, R"("CapsuleCollider": {"enabled": false, "radius": 0.1, "height": 0.5},
            "SphereCollider#fist": {"enabled": false, "radius": 0.12, "center": [0, 0.3, 0]})"));
    }
    Steps(25);
    for (RigidBody* limb : limbs) {
        ASSERT_LT(limb->Owner().Position().y, 0) << "falls through the floor while its shapes are off";
        limb->Teleport({limb->Owner().Position() * Vec3(1, 0, 1) + Vec3(0, 0.3f, 0), IdentityRotation});
    }
    const auto switchOn = [](RigidBody& limb, bool on) {
        for (const Ref<Collider>& shape : limb.GetComponents<Collider>()) shape->SetEnabled(on);
    };
    // The other's switched on and off first leave the world's own lists room: what is left is the limb's own.
    switchOn(*limbs[1], true);
    Steps(1);
    switchOn(*limbs[1], false);
    Steps(1);
    const std::vector<Ref<Collider>> shapes = limbs[0]->GetComponents<Collider>();
    {
        const AllocationCounter allocations;
        for (const Ref<Collider>& shape : shapes) shape->SetEnabled(true);
        GetSystem<PhysicsSystem>().Sync();
        EXPECT_EQ(allocations.Count(), 0u);
    }
    Steps(50);
    EXPECT_GT(limbs[0]->Owner().Position().y, 0.05f) << "and then lands on it";
}

TEST_F(Contacts, BodiesLoadedSwitchedOffWakeWithoutNewMemory) {
    Floor();
    // The pieces of something broken, off until it breaks, as a pooled chair's are: each a body with its shapes, the
    // seat's on a child.
    const auto piece = [](float x) -> SceneObject& {
        return Spawn(fmt::format(R"({{"active": false, "position": [{}, 0.4, 0],
            "components": {{"RigidBody": {{}}, "BoxCollider": {{"size": 0.2}}}},
            "children": {{"Seat": {{"position": [0, -0.2, 0],
                "components": {{"BoxCollider": {{"size": [0.4, 0.05, 0.4]}}}}}}}}}})",
                                 x));
    };
    SceneObject& first = piece(0);
    SceneObject& second = piece(2);
    SceneObject& third = piece(4);
    Steps(1);
    // Two others switched on one after the other, and off, leave the world's own lists room: what is left is the
    // third's own.
    for (SceneObject* other : {&first, &second}) {
        other->SetActive(true);
        Steps(1);
    }
    for (SceneObject* other : {&first, &second}) other->SetActive(false);
    Steps(1);
    {
        const AllocationCounter allocations;
        third.SetActive(true);
        GetSystem<PhysicsSystem>().Sync();
        EXPECT_EQ(allocations.Count(), 0u);
    }
    Steps(60);
    EXPECT_NEAR(third.Position().y, 0.225f, 0.01f) << "and it lands on its seat";
}

TEST_F(Contacts, ThingsThatComeToTouchOneAtATimeTakeNewMemoryOnlyNowAndThen) {
    Floor();
    // Pellets apart from each other, dropped from heights at which each lands a step after the last.
    const auto drop = [](int count) {
        std::vector<RigidBody*> pellets;
        for (int i = 0; i < count; ++i) {
            const float fall = 0.02f * static_cast<float>(i + 4);
            pellets.push_back(&Body({static_cast<float>(i % 40) * 0.5f - 10, 0.01f + G / 2 * fall * fall,
                                     static_cast<float>(i / 40) * 0.5f},
                                    Pellet));
        }
        return pellets;
    };
    // The first forty leave the world's lists room for as many: the next eighty touch more at once than ever.
    std::vector<RigidBody*> first = drop(40);
    Steps(60);
    for (RigidBody* pellet : first) pellet->Owner().Destroy();
    Steps(1);
    constexpr int Count = 80;
    drop(Count);
    int framesThatTookMemory = 0;
    for (int step = 0; step < Count + 10; ++step) {
        const AllocationCounter allocations;
        Steps(1);
        if (allocations.Count() > 0) ++framesThatTookMemory;
    }
    EXPECT_LE(framesThatTookMemory, 10);
}

// A dozen things put down at once on a table that has never had more than one thing on it, as the turntable's riders
// and a bar's glasses are: its list of what touches it has room for them.
TEST_F(Contacts, ATableThatADozenThingsTouchAtOnceTakesNoNewMemoryForThem) {
    Floor();
    Block("Table", {0, -0.5f, 30}, {10, 1, 10});
    std::vector<RigidBody*> boxes;
    for (int i = 0; i < 12; ++i) boxes.push_back(&Body({static_cast<float>(i) * 0.5f - 3, 0.1f, 0}, Crate));
    const auto put = [&](size_t count, float z) {
        for (size_t i = 0; i < count; ++i) {
            boxes[i]->MovePosition({static_cast<float>(i) * 0.5f - 3, 0.15f, z});
            boxes[i]->SetVelocity({});
        }
        Steps(30);
    };
    // All moved about the floor at once first, so that the world's own lists have room for a dozen contacts coming
    // and going together.
    Steps(30);
    put(boxes.size(), 5);
    put(boxes.size(), 0);
    put(1, 30);
    const AllocationCounter allocations;
    put(boxes.size(), 30);
    EXPECT_EQ(allocations.Count(), 0u);
    for (RigidBody* box : boxes) EXPECT_NEAR(box->Owner().Position().z, 30, 0.01f) << "on the table";
}

/// A class that no contact has met before in this program.
class Label final : public Component {};

TEST_F(Contacts, AThingOfAClassNotMetBeforeTouchesWithoutNewMemory) {
    Floor();
    RigidBody& box = Body({0, 1, 0}, Crate);
    Ear& ear = box.Owner().AddComponent<Ear>();
    ear.hits.reserve(4);
    const auto drop = [&] {
        box.MovePosition({0, 1, 0});
        box.SetVelocity({});
        Steps(2);
        ear.Take();
        Steps(40);
        return ear.Take();
    };
    Steps(1);
    for (int i = 0; i < 2; ++i) ASSERT_EQ(drop(), "hit Floor;");
    box.Owner().AddComponent<Label>();
    const AllocationCounter allocations;
    EXPECT_EQ(drop(), "hit Floor;") << "and those that listen still hear";
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(Contacts, BouncesKeepMomentumAndTheirShareOfSpeed) {
    const std::string_view ivory = R"("SphereCollider": {"radius": 0.03, "material": {"bounciness": 0.9}})";
    RigidBody& cue = Body({-0.5f, 0, 0}, ivory, Weightless);
    RigidBody& target = Body({}, ivory, Weightless);
    target.Sleep();
    cue.SetVelocity({8, 0, 0});
    Steps(10);
    EXPECT_TRUE(Near(cue.Velocity(), {0.4f, 0, 0}, 0.01f));
    EXPECT_TRUE(Near(target.Velocity(), {7.6f, 0, 0}, 0.01f));
}

TEST_F(Contacts, KinematicBatStrikesAndHears) {
    RigidBody& bat = Body({}, Crate, R"("kinematic": true)");
    Ear& ear = bat.Owner().AddComponent<Ear>();
    RigidBody& ball = Body({0.55f, 0, 0}, Ball, Weightless);
    ball.Sleep();
    for (int i = 1; i <= 5; ++i) {
        bat.MovePosition({0.1f * i, 0, 0});
        Steps(1);
    }
    ASSERT_EQ(ear.Take(), "hit Body;");
    EXPECT_TRUE(Near(ear.hits[0].impulse, {-5, 0, 0}, 0.01f));
    EXPECT_TRUE(Near(ear.hits[0].relativeVelocity, {-5, 0, 0}, 0.01f));
}

// A walking leg through a prop that sleeps: both kinematic. Only the one that asks is told, and neither is pushed,
// until the prop turns dynamic and is kicked.
TEST_F(Contacts, KinematicBodiesMeetOnlyWhenOneAsksAndNeverPush) {
    RigidBody& leg = Body({}, Rod, R"("kinematic": true)");
    Ear& legEar = leg.Owner().AddComponent<Ear>();
    RigidBody& deaf = Body({0.5f, 0, 1}, Crate, R"("kinematic": true)");
    Ear& deafEar = deaf.Owner().AddComponent<Ear>();
    RigidBody& prop = Body({0.5f, 0, 0}, Crate, R"("kinematic": true, "kinematicContacts": true)");
    Ear& propEar = prop.Owner().AddComponent<Ear>();
    deaf.Owner().SetName("Deaf");
    prop.Owner().SetName("Prop");

    const auto walk = [&](float z, int steps) {
        for (int i = 1; i <= steps; ++i) {
            leg.MovePosition({0.1f * i, 0, z});
            Steps(1);
        }
    };
    walk(1, 10);
    walk(0, 10);
    EXPECT_EQ(deafEar.Take() + legEar.Take(), "hit Prop;part Prop;");
    EXPECT_EQ(propEar.Take(), "hit Body;part Body;");
    ASSERT_GT(propEar.hits[0].pointCount, 0);
    EXPECT_NEAR(propEar.hits[0].points[0].point.y, 0, 0.11f);
    EXPECT_EQ(propEar.hits[0].impulse, Vec3());
    EXPECT_EQ(deaf.Position(), Vec3(0.5f, 0, 1));
    EXPECT_EQ(prop.Position(), Vec3(0.5f, 0, 0));

    prop.SetKinematic(false);
    prop.SetUseGravity(false);
    leg.Teleport({});
    walk(0, 6);
    EXPECT_GT(prop.Position().x, 0.6f);
}

// A standing guest's arm swung along a row of things: it meets all that can feel it, among them things that became
// able to only after they were made, and nothing else is touched.
TEST_F(Contacts, AKinematicArmMeetsAllThatCanFeelItWhateverTheyWereMadeAs) {
    Floor();
    RigidBody& arm = Body({0, 0.5f, 0}, Rod, R"("kinematic": true)");
    arm.Owner().SetName("Arm");
    struct Lane {
        std::string_view name;
        std::string_view components;
        std::string heard;
        bool pushed;
    };
    const std::vector<Lane> lanes{
        {"Resting", R"("RigidBody": {"useGravity": false}, "SphereCollider": {"radius": 0.1})", "hit Arm;part Arm;",
         true},
        {"Zone", R"("BoxCollider": {"size": 0.2, "isTrigger": true})", "enter Arm;exit Arm;", false},
        {"MovingZone", R"("RigidBody": {"kinematic": true}, "BoxCollider": {"size": 0.2, "isTrigger": true})",
         "enter Arm;exit Arm;", false},
        {"Listener", R"("RigidBody": {"kinematic": true, "kinematicContacts": true}, "BoxCollider": {"size": 0.2})",
         "hit Arm;part Arm;", false},
        {"LaterListener", R"("RigidBody": {"kinematic": true}, "BoxCollider": {"size": 0.2})", "hit Arm;part Arm;",
         false},
        {"LaterLoose", R"("RigidBody": {"kinematic": true, "useGravity": false}, "BoxCollider": {"size": 0.2})",
         "hit Arm;part Arm;", true},
        {"Deaf", R"("RigidBody": {"kinematic": true}, "BoxCollider": {"size": 0.2})", "", false},
        {"LaterDeaf", R"("RigidBody": {"kinematic": true, "kinematicContacts": true}, "BoxCollider": {"size": 0.2})",
         "", false},
    };
    std::vector<SceneObject*> things;
    for (size_t i = 0; i < lanes.size(); ++i) {
        things.push_back(&Make(std::string(lanes[i].name), {0.6f, 0.5f, 2.0f * i}, lanes[i].components));
        things.back()->AddComponent<Ear>();
    }
    Steps(2);
    things[0]->GetComponent<RigidBody>()->Sleep();
    things[4]->GetComponent<RigidBody>()->SetHearKinematicContacts(true);
    things[5]->GetComponent<RigidBody>()->SetKinematic(false);
    things[5]->GetComponent<RigidBody>()->Sleep();
    things[7]->GetComponent<RigidBody>()->SetHearKinematicContacts(false);
    Steps(2);

    for (size_t i = 0; i < lanes.size(); ++i) {
        SCOPED_TRACE(lanes[i].name);
        arm.Teleport(Pose{Vec3(0, 0.5f, 2.0f * i)});
        Steps(1);
        for (int step = 1; step <= 12; ++step) {
            arm.MovePosition({0.1f * step, 0.5f, 2.0f * i});
            Steps(1);
        }
        arm.Teleport(Pose{Vec3(0, 0.5f, 2.0f * i + 1)});
        Steps(2);
        EXPECT_EQ(things[i]->GetComponent<Ear>()->Take(), lanes[i].heard);
        EXPECT_EQ(things[i]->Position().x > 0.65f, lanes[i].pushed) << things[i]->Position().x;
    }
}

// A standing guest's thigh, which shots and the player's aim must find but which must shove no chair: swung through a
// row of things it meets none of them, and is found by every query; no longer query-only, it pushes and is heard again.
TEST_F(Contacts, AQueryOnlyBodyIsFoundByQueriesAndMeetsNothing) {
    Floor();
    RigidBody& thigh = Body({0, 0.5f, 0}, Rod, R"("kinematic": true, "queryOnly": true)");
    thigh.Owner().SetName("Thigh");
    Ear& thighEar = thigh.Owner().AddComponent<Ear>();
    const std::vector<std::string_view> things{
        R"("RigidBody": {"useGravity": false}, "SphereCollider": {"radius": 0.1})",
        R"("BoxCollider": {"size": 0.2, "isTrigger": true})",
        R"("RigidBody": {"kinematic": true, "kinematicContacts": true}, "BoxCollider": {"size": 0.2})",
    };
    std::vector<SceneObject*> row;
    for (size_t i = 0; i < things.size(); ++i) {
        row.push_back(&Make(fmt::format("Thing{}", i), {0.6f, 0.5f, 2.0f * i}, things[i]));
        row.back()->AddComponent<Ear>();
    }
    Steps(2);
    const auto swing = [&](size_t lane) {
        thigh.Teleport(Pose{Vec3(0, 0.5f, 2.0f * lane)});
        Steps(1);
        for (int step = 1; step <= 12; ++step) {
            thigh.MovePosition({0.1f * step, 0.5f, 2.0f * lane});
            Steps(1);
        }
    };
    for (size_t i = 0; i < row.size(); ++i) {
        swing(i);
        EXPECT_EQ(row[i]->GetComponent<Ear>()->Take() + thighEar.Take(), "") << i;
        EXPECT_NEAR(row[i]->Position().x, 0.6f, 1e-4f) << i;
    }

    // Standing in the ball's place, it is what a ray, a cast and an overlap find.
    const Ref<Collider> rod = thigh.GetComponent<Collider>();
    thigh.Teleport(Pose{Vec3(0.6f, 0.5f, -2)});
    Steps(1);
    const std::optional<RaycastHit> ray = Physics::Raycast(Ray({0.6f, 0.5f, -3}, Vector::Forward), 2);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->collider, rod);
    EXPECT_TRUE(Physics::SphereCast(Ray({0.6f, 0.5f, -3}, Vector::Forward), 0.05f, 2));
    std::array<Ref<Collider>, 4> found;
    EXPECT_EQ(Physics::OverlapSphere({0.6f, 0.5f, -2}, 0.1f, found), 1);

    thigh.SetQueryOnly(false);
    swing(0);
    EXPECT_EQ(row[0]->GetComponent<Ear>()->Take(), "hit Thigh;");
    EXPECT_GT(row[0]->Position().x, 0.65f);
}

// A guest's leg coming down on a stool that stands on the floor: the floor holds it up, whatever the leg does.
TEST_F(Contacts, ABoxSqueezedBetweenAKinematicBodyAndTheFloorStaysOnTheFloor) {
    Floor();
    for (const float offset : {0.0f, 0.12f, 0.2f}) {
        RigidBody& box = Body({offset * 100, 0.1f, 0}, Crate);
        Steps(10);
        RigidBody& leg = Body({offset * 100 + offset, 0.35f, 0}, R"("BoxCollider": {"size": [0.3, 0.3, 0.3]})",
                              R"("kinematic": true)");
        float lowest = box.Position().y;
        for (int step = 1; step <= 25; ++step) {
            leg.MovePosition({offset * 100 + offset, 0.35f - 0.02f * step, 0});
            Steps(1);
            lowest = Min(lowest, box.Position().y);
        }
        EXPECT_GT(lowest, 0.09f) << "offset " << offset;
        leg.Owner().Destroy();
        box.Owner().Destroy();
    }
}

// A paper ball lying on the floor and a heavy body that comes to stand over it, as a bag set down on litter: the
// ball is pushed out of the body over the floor, never through the body's underside into the floor. With the ball's
// middle outside the body it goes out sideways; deeper, the floor must still win.
TEST_F(Contacts, ALightBallInsideAHeavyBodyOnTheFloorIsPushedOutOverTheFloor) {
    struct Case {
        const char* name;
        std::string_view collider;
        float mass;
        float halfWidth;  // from the body's middle to its side, along x
        float height;
    };
    for (const Case& c : {
             Case{"bag", R"("CylinderCollider": {"radius": 0.27, "height": 0.6})", 2.5f, 0.27f, 0.6f},
             Case{"chair", R"("BoxCollider": {"size": [0.4, 0.9, 0.42]})", 4.5f, 0.2f, 0.9f},
         }) {
        for (const float overlap : {0.02f, 0.05f, 0.08f, 0.12f, 0.2f}) {
            Restart();
            Prepare();
            Floor();
            RigidBody& ball =
                Body({0, 0.035f, 0}, R"("SphereCollider": {"radius": 0.035})", R"("mass": 0.03, "angularDrag": 1)");
            RunSeconds(1);
            Body({0.035f + c.halfWidth - overlap, c.height / 2, 0}, c.collider, fmt::format(R"("mass": {})", c.mass));
            float lowest = 1;
            for (int frame = 0; frame < 100; ++frame) {
                Steps(1);
                lowest = Min(lowest, ball.Position().y);
            }
            EXPECT_GT(lowest, 0.02f) << c.name << ", overlapping by " << overlap;
        }
    }
}

// The same ball woken beside a guest who stands still, his body asleep and half over it: he holds as the floor does,
// and the floor must still have the last word, whatever the order the two are met in.
TEST_F(Contacts, ALightBallWokenInsideABodyAtRestOnTheFloorIsPushedOutOverTheFloor) {
    struct Case {
        const char* name;
        std::string_view collider;
        float halfWidth;  // from the body's middle to its side, along x
        float height;
    };
    for (const Case& c : {
             Case{"guest", R"("CapsuleCollider": {"radius": 0.2, "height": 1.6})", 0.2f, 1.6f},
             Case{"crate", R"("BoxCollider": {"size": [0.4, 0.9, 0.42]})", 0.2f, 0.9f},
         }) {
        for (const float overlap : {0.05f, 0.08f, 0.12f, 0.16f}) {
            Restart();
            Prepare();
            Floor();
            RigidBody& ball =
                Body({0, 0.035f, 0}, R"("SphereCollider": {"radius": 0.035})", R"("mass": 0.03, "angularDrag": 1)");
            RunSeconds(1);
            const RigidBody& body =
                Body({0.035f + c.halfWidth - overlap, c.height / 2, 0}, c.collider, R"("kinematic": true)");
            Steps(1);
            ASSERT_TRUE(body.IsSleeping()) << c.name;
            ball.WakeUp();
            ball.SetVelocity({0.01f, 0, 0});
            float lowest = 1;
            for (int frame = 0; frame < 100; ++frame) {
                Steps(1);
                lowest = Min(lowest, ball.Position().y);
            }
            EXPECT_GT(lowest, 0.03f) << c.name << ", overlapping by " << overlap;
        }
    }
}

// A link of a chain held still half in the floor, as one frozen in place is: the floor cannot move it, and the link
// tied to it that lies on the floor stays there.
TEST_F(Contacts, AFrozenBodyInTheFloorHoldsWhatIsTiedToItWhereItLies) {
    Floor();
    RigidBody& lying = Body({0, 0.1f, 0}, Crate);
    RigidBody& held = Body({0.3f, 0.1f, 0}, Crate);
    held.Owner().AddComponent<FixedJoint>().Connect(&lying);
    Steps(50);
    held.Teleport({{0.3f, -0.25f, 0}, Quat()});
    held.FreezePosition(Axes::All);
    held.FreezeRotation(Axes::All);
    Steps(100);
    EXPECT_EQ(held.Position(), Vec3(0.3f, -0.25f, 0));
    EXPECT_LT(Distance(lying.Position(), {0, 0.1f, 0}), 0.3f);
    EXPECT_GT(lying.Position().y, 0.05f);
}

// A dart that glances off a guest's shoulder towards his chest is sent somewhere that no contact of the step looked
// at. Whatever does not move in the step, or moves only where it is carried, stops it there: a standing guest's bones
// as well as a wall or a prop asleep.
TEST_F(Contacts, AFastThingSentAsideStopsAtWhatStandsOrIsCarriedInItsWay) {
    enum class Plate { Scenery, Asleep, Carried, Coming };
    for (const Plate plate : {Plate::Scenery, Plate::Asleep, Plate::Carried, Plate::Coming}) {
        SCOPED_TRACE(static_cast<int>(plate));
        // Thinner than the pellet goes in a step, and above the way that the hammer takes.
        constexpr std::string_view Thin = R"("BoxCollider": {"size": [4, 0.02, 4]})";
        const Vec3 at = plate == Plate::Coming ? Vec3(2, 0.5f, 0) : Vec3(2, 0.1f, 0);
        SceneObject& over =
            plate == Plate::Scenery ? Make("Plate", at, Thin) : Body(at, Thin, R"("kinematic": true)").Owner();
        const Ref<RigidBody> carried = over.GetComponent<RigidBody>();
        RigidBody& pellet = Body({}, Pellet, R"("useGravity": false, "mass": 0.01, "continuous": true)");
        // Struck below its middle, it flies up and on at some 33 m/s.
        RigidBody& hammer = Body({-0.11f, -0.06f, 0}, Ball, Weightless);
        hammer.SetVelocity({40, 0, 0});
        if (plate == Plate::Carried) carried->MovePosition(at + Vec3(0, 0.001f, 0));
        // It comes down a good deal faster than the pellet goes up, and the two meet within the step.
        if (plate == Plate::Coming) carried->MovePosition(at + Vec3(0, -0.3f, 0));
        Steps(1);
        hammer.Owner().SetActive(false);
        const float below = over.Position().y - 0.01f;
        EXPECT_LT(pellet.Position().y, below) << "stopped short of it";
        for (int i = 0; i < 10; ++i) {
            if (plate == Plate::Carried) carried->MovePosition(at + Vec3(0, 0.001f * static_cast<float>(i % 2), 0));
            Steps(1);
        }
        EXPECT_LT(pellet.Position().y, below) << "and stays on its side";
        EXPECT_GT(pellet.Position().x, 0.5f) << "on its way along it";
        for (SceneObject* object : {&over, &pellet.Owner(), &hammer.Owner()}) object->Destroy();
        Steps(1);
    }
}

// A balloon gun's dart that slides along the floor into the foot of the keeper's pump turns as it strikes, and one
// end goes into the pump's side, deeper than the pump's underside lies above it. Pushed out of the pump that way,
// into the floor, and back up by the floor, it stayed caught in the seam, half inside the floor.
TEST_F(Contacts, AThinThingSlidIntoThePillarsFootLiesOnTheFloorBesideIt) {
    Floor();
    constexpr float Radius = 0.3f;
    Make("Pillar", {0, 0.575f, 0}, R"("CylinderCollider": {"radius": 0.3, "height": 1.15})");
    constexpr std::string_view Dart =
        R"("CapsuleCollider": {"center": [0, -0.01, 0], "radius": 0.005, "height": 0.08})";
    constexpr float DartRadius = 0.005f;
    // The way across the floor, a little to one side or the other of the way that caught the dart in the club.
    for (const float aside : {-0.1f, 0.05f, 0.1f}) {
        SCOPED_TRACE(aside);
        const Vec3 way = Normalized(Vec3(-0.966f, 0, 0.26f + aside));
        RigidBody& dart = Body(Vec3(0.234f, DartRadius, 0.203f) - way * 0.6f, Dart,
                               R"("mass": 0.05, "continuous": true, "angularDrag": 1)");
        dart.Owner().SetRotation(LookRotation(way) * Euler(90, 0, 0));
        dart.SetVelocity(way * 5.0f);
        float lowest = Infinity;
        for (int step = 0; step < 100; ++step) {
            Steps(1);
            lowest = Min(lowest, dart.WorldCenterOfMass().y);
        }
        const Vec3 middle = dart.WorldCenterOfMass();
        EXPECT_GT(lowest, DartRadius - 0.002f) << "went into the floor";
        EXPECT_GT(Length(Vec3(middle.x, 0, middle.z)), Radius) << "stays inside the pillar";
        EXPECT_TRUE(dart.IsSleeping()) << "creeps on";
        dart.Owner().Destroy();
        Steps(1);
    }
}

TEST_F(Contacts, FastThingsPassNoWallAndSkipNoTrigger) {
    Block("Wall", {3, 0, 0}, {0.05f, 40, 40});
    Make("Sheet", {-3, 0, 0},
         R"("MeshCollider": {"mesh": {"points": [[0, -40, -40], [0, 40, 0], [0, -40, 40]], "triangles": [0, 1, 2]}})");
    Ear& gate =
        Make("Gate", {1.5f, 0, 0}, R"("BoxCollider": {"size": [0.05, 40, 40], "isTrigger": true})").AddComponent<Ear>();
    for (const std::string_view shape : {Pellet, Plate, Bottle, Shard}) {
        for (int i = 0; i < 16; ++i) {
            const float side = i % 2 == 0 ? 1 : -1;
            RigidBody& body = Body({i * 0.025f, 0, 0}, shape, Weightless, Vec3(i * 23));
            body.SetVelocity({20 * side, 0, i * 0.5f});
            body.SetAngularVelocity(Vec3(i, 0, -i));
            Steps(11);
            EXPECT_LT(Abs(body.WorldCenterOfMass().x), 3) << shape << i;
            EXPECT_EQ(gate.Take().substr(0, 21), side > 0 ? "enter Body;exit Body;" : "") << shape << i;
            body.Owner().SetActive(false);
            gate.Take();
        }
    }
}

TEST_F(Contacts, AThingInFlightMovesInTheBroadPhaseOnlyEveryOtherStep) {
    // 6 cm a step, more than a body may move before the broad phase is touched.
    RigidBody& ball = Body({}, Ball, Weightless);
    ball.SetVelocity({3, 0, 0});
    Steps(1);
    const physics::Broadphase& broadphase = GetSystem<PhysicsSystem>().GetWorld().GetBroadphase();
    int moves = 0;
    for (int step = 0; step < 20; ++step) {
        const uint64_t before = broadphase.Version();
        Steps(1);
        moves += broadphase.Version() != before;
    }
    EXPECT_NEAR(ball.Position().x, 1.26f, 0.01f);
    EXPECT_GE(moves, 9);
    EXPECT_LE(moves, 11);
}

TEST_F(Contacts, PelletStruckBesideAWallStaysOnItsSide) {
    Block("Wall", {0.2f, 0, 0}, {0.05f, 4, 4});
    RigidBody& pellet = Body({}, Pellet, R"("useGravity": false, "mass": 0.01)");
    RigidBody& hammer = Body({-0.13f, 0, 0}, Ball, Weightless);
    hammer.SetVelocity({20, 0, 0});
    Steps(1);
    hammer.Owner().SetActive(false);
    Steps(5);
    EXPECT_LT(pellet.Position().x, 0.175f);
}

// A mop's handle flung spinning by a blow turns half a turn or more in one step. Only its middle used to be looked at
// on the way, and its far end swept through a wall beside it that it had not yet touched, or stayed caught in it.
TEST_F(Contacts, AHandleStruckAtOneEndTurnsItsOtherEndThroughNoWall) {
    // 15 cm beside the handle's far half, 10 cm thick, and long enough that the end cannot turn round it.
    Block("Wall", {0.3f, 0, 0.2f}, {1.2f, 4, 0.1f});
    RigidBody& handle = Body({}, R"("CapsuleCollider": {"radius": 0.016, "height": 1.05, "axis": "X"})",
                             R"("useGravity": false, "mass": 1.2)");
    RigidBody& hammer = Body({-0.45f, 0, 0.13f}, Ball, R"("useGravity": false, "mass": 20)");
    hammer.SetVelocity({0, 0, -40});
    int stepsIn = 0;
    for (int step = 0; step < 10; ++step) {
        Steps(1);
        if (step == 0) hammer.Owner().SetActive(false);
        const Vec3 end = handle.Owner().WorldPose().TransformPoint({0.5f, 0, 0});
        stepsIn += end.z > 0.15f + 0.01f;
    }
    EXPECT_EQ(stepsIn, 0) << "steps with its far end in the wall or beyond it";
    // Stopped at the wall for the rest of the one step, it bounces off it and flies on, spinning.
    EXPECT_GT(Distance(handle.Position(), Vec3()), 1) << "it flew off";
    EXPECT_GT(Length(handle.AngularVelocity()), 10) << "spinning";
}

TEST_F(Contacts, NearMissIsNoHit) {
    Block("Post", {1, 0, 0}, Vec3(0.2f));
    for (int i = 0; i < 8; ++i) {
        RigidBody& pellet = Body({i * 0.05f, 0.115f, 0}, Pellet, Weightless);
        pellet.SetVelocity({20, 0, 0});
        Steps(5);
        EXPECT_EQ(pellet.Velocity(), Vec3(20, 0, 0));
    }
}

TEST_F(Contacts, EachColliderOfABodyHasItsOwnRole) {
    Floor();
    SceneObject& mop =
        Spawn(R"({"position": [0, 0.5, 0], "components": {"RigidBody": {"freezeRotation": "XYZ"}}, "children": {
        "Head": {"components": {"SphereCollider": {"radius": 0.1}}},
        "Ghost": {"position": [0, -0.1, 0], "components": {"SphereCollider": {"radius": 0.1}}},
        "Feeler": {"position": [0, -0.2, 0], "components": {"SphereCollider": {"radius": 0.1, "isTrigger": true}}}}})");
    Ear& whole = mop.AddComponent<Ear>();
    Ear& feeler = mop.Find("Feeler")->AddComponent<Ear>();
    Collider& ghost = *mop.Find("Ghost")->GetComponent<Collider>();
    ghost.SetExcludeLayers(LayerMask::Of(0));
    RunSeconds(1.5f);

    EXPECT_NEAR(mop.Position().y, 0.1f, 1e-3f);
    EXPECT_EQ(whole.Take(), "enter Floor;hit Floor;");
    EXPECT_EQ(whole.hits[0].thisCollider->Owner().Name(), "Head");
    EXPECT_EQ(feeler.Take(), "enter Floor;");

    ghost.SetExcludeLayers({});
    RunSeconds(1);
    EXPECT_NEAR(mop.Position().y, 0.2f, 1e-3f);

    // A part that is given a body of its own leaves the old one, and comes back when that is gone.
    RigidBody& own = ghost.Owner().AddComponent<RigidBody>();
    EXPECT_EQ(ghost.AttachedBody(), &own);
    own.Destroy();
    Steps(1);
    EXPECT_EQ(&ghost.BodyOrOwner(), &mop);
    ghost.Owner().SetParent(nullptr);
    EXPECT_FALSE(ghost.AttachedBody());
}

TEST_F(Contacts, FiltersDecideWhatFallsThrough) {
    Collider& floor = *Floor().GetComponent<Collider>();
    Physics::SetLayersCollide(0, 9, false);
    const std::tuple<const char*, bool, std::function<void(RigidBody&, Collider&)>> cases[] = {
        {"matrix", true, [](RigidBody& body, Collider&) { body.Owner().SetLayer(9); }},
        {"included", false,
         [](RigidBody& body, Collider&) { body.Owner().SetLayer(9), body.SetIncludeLayers(LayerMask::Of(0)); }},
        {"excluded", true, [](RigidBody& body, Collider&) { body.SetExcludeLayers(LayerMask::Of(0)); }},
        {"undetected", true, [](RigidBody& body, Collider&) { body.SetDetectCollisions(false); }},
        {"query only", true, [](RigidBody& body, Collider&) { body.SetQueryOnly(true); }},
        {"trigger", true, [](RigidBody&, Collider& collider) { collider.SetTrigger(true); }},
        {"disabled", true, [](RigidBody&, Collider& collider) { collider.SetEnabled(false); }},
        {"ignored", true, [&](RigidBody&, Collider& collider) { collider.IgnoreCollision(floor); }},
        {"ignored no more", false,
         [&](RigidBody&, Collider& collider) {
             collider.IgnoreCollision(floor), floor.IgnoreCollision(collider, false);
         }},
    };
    float x = 0;
    for (const auto& [name, falls, change] : cases) {
        RigidBody& body = Body({x += 1, 0.1f, 0}, Crate);
        Steps(40);
        change(body, *body.GetComponent<Collider>());
        Steps(20);
        EXPECT_EQ(body.Position().y < 0, falls) << name;
    }
}

// Whether two things meet is told from both sides: a layer that a still shelf takes in stops what falls on it from
// that layer, though the crate, which moves and looks for what it may meet, is on a layer that passes through it.
TEST_F(Contacts, ALayerTakenInByWhatStandsStillStopsWhatFallsOnIt) {
    Physics::SetLayersCollide(0, 9, false);
    SceneObject& shelf =
        Make("Shelf", {0, -0.5f, 0}, R"("RigidBody": {"kinematic": true}, "BoxCollider": {"size": [4, 1, 4]})");
    shelf.SetLayer(9);
    RigidBody& shelfBody = *shelf.GetComponent<RigidBody>();
    shelfBody.SetIncludeLayers(LayerMask::Of(0));
    RigidBody& crate = Body({0, 0.5f, 0}, Crate);
    Steps(60);
    EXPECT_NEAR(crate.Position().y, 0.1f, 1e-2f);

    shelfBody.SetIncludeLayers({});
    Steps(60);
    EXPECT_LT(crate.Position().y, -1);
}

TEST_F(Contacts, TriggerHearsEveryWayInAndOut) {
    Floor();
    SceneObject& zone = Make("Zone", {}, Zone);
    Ear& ear = zone.AddComponent<Ear>();
    RigidBody& visitor = Body({0, 0.1f, 0}, Ball);
    RunSeconds(1);
    EXPECT_EQ(ear.Take(), "enter Body;");
    ASSERT_TRUE(visitor.IsSleeping());
    ear.triggerStays = 0;
    Steps(5);
    EXPECT_EQ(ear.triggerStays, 5);

    visitor.SetKinematic(true);
    Steps(2);
    EXPECT_EQ(ear.Take(), "");
    visitor.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(ear.Take(), "exit Body;");
    visitor.GetComponent<Collider>()->SetEnabled(true);
    Steps(1);
    zone.SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(ear.Take(), "enter Body;exit Body;");

    visitor.SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_EQ(ear.Take(), "");
    visitor.GetComponent<SphereCollider>()->SetRadius(5);
    Steps(1);
    visitor.Owner().Destroy();
    Steps(1);
    EXPECT_EQ(ear.Take(), "enter Body;exit Body;");
    ear.triggerStays = 0;
    Steps(2);
    EXPECT_EQ(ear.triggerStays, 0);
}

// Visits that nobody hears are not followed; a listener that comes later hears the next, and one on a body's object
// hears through the collider of a child.
TEST_F(Contacts, AListenerThatComesToATriggerLaterHearsTheNextVisit) {
    SceneObject& zone = Make("Zone", {}, Zone);
    Make("Porch", {0, 0, 3}, Zone);
    SceneObject& visitor =
        Spawn(R"({"position": [2, 0, 0], "components": {"RigidBody": {"kinematic": true}}, "children": {
            "Shell": {"components": {"SphereCollider": {"radius": 0.2}}}}})");
    RigidBody& body = *visitor.GetComponent<RigidBody>();
    const auto visit = [&](Vec3 place) {
        for (const Vec3& at : {place, Vec3(2, 0, place.z)}) {
            body.MovePosition(at);
            Steps(2);
        }
    };
    Steps(1);
    visit({0, 0, 0});
    Ear& zoneEar = zone.AddComponent<Ear>();
    visit({0, 0, 0});
    EXPECT_EQ(zoneEar.Take(), "enter Shell;exit Shell;");

    visit({0, 0, 3});
    Ear& visitorEar = visitor.AddComponent<Ear>();
    visit({0, 0, 3});
    EXPECT_EQ(visitorEar.Take(), "enter Porch;exit Porch;");
    EXPECT_EQ(zoneEar.Take(), "");
}

TEST_F(Contacts, ListenersMaySwitchThingsOffAndThrow) {
    SceneObject& bin = Make("Bin", {}, Zone);
    bin.AddComponent<Ear>().onAnything = [](Collider& other) {
        other.Owner().SetActive(false);
        throw std::runtime_error("full");
    };
    Ear& second = bin.AddComponent<Ear>();
    Body({-0.3f, 0, 0}, Ball);
    Body({0.3f, 0, 0}, Ball);
    const ExpectedError thrown("full");
    Steps(2);
    EXPECT_EQ(second.Take(), "enter Body;enter Body;exit Body;exit Body;");
}

// A rod lying along a wall and out past its end, which a kinematic ball slowly presses against the wall, as a shark
// noses a mop's handle against a hatch's jamb: nothing can give, and the rod must not be flung when the ball slides
// off it or moves away. The loads that the two rows carried from step to step had grown with every pass of the
// squeeze, far beyond anything that holds the rod, and went off at once as the ball left.
TEST_F(Contacts, ARodSqueezedAgainstAWallByAKinematicBodyIsNotFlungWhenLetGo) {
    struct Case {
        const char* name;
        Vec3 leaving;  // metres a second, once the squeeze is over
    };
    for (const Case& c : {Case{"sliding off along the rod", {0, 0, -0.5f}}, Case{"rising off it", {0, 0.5f, 0}},
                          Case{"drawing back", {0.3f, 0, 0}}}) {
        Restart();
        Prepare();
        Block("Wall", {-0.25f, 0, -0.5f}, {0.5f, 2, 1});
        RigidBody& rod = Body({0.03f, 0, 0.3f}, R"("CapsuleCollider": {"radius": 0.03, "height": 1.2, "axis": "Z"})",
                              R"("mass": 1.2, "useGravity": false)");
        Vec3 ball{0.156f, 0, -0.17f};
        RigidBody& pusher = Body(ball, R"("SphereCollider": {"radius": 0.1})", R"("kinematic": true)");
        Steps(2);
        float fastest = 0;
        for (int step = 0; step < 60; ++step) {
            const bool squeezing = step < 30;
            ball += (squeezing ? Vec3(-0.13f, 0, 0) : c.leaving) * 0.02f;
            pusher.MovePosition(ball);
            Steps(1);
            if (!squeezing) fastest = Max(fastest, Length(rod.Velocity()));
        }
        EXPECT_LT(fastest, 0.4f) << c.name << ", metres a second";
    }
}

TEST_F(EngineTest, ShippedPhysicsSettingsLoad) {
    EXPECT_LT(Physics::Gravity().y, 0);
    EXPECT_FALSE(Physics::LayersCollide(Layers::Index("ActorBodies"), Layers::Index("ActorsLocomotion")));
    EXPECT_TRUE(Physics::LayersCollide(Layers::Index("ActorBodies"), Layers::Index("Pickups")));
    const Data materials = Assets::Document("config/physics")["materials"];
    for (const auto& [name, settings] : materials.Members()) EXPECT_TRUE(Assets::Load<PhysicsMaterial>(name));
    EXPECT_THROW(Assets::Load<PhysicsMaterial>("unobtainium"), ContentError);
}

}  // namespace
}  // namespace engine::test
