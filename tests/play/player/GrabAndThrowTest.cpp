#include "engine/audio/Audio.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/pipeline/Camera.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/throw/ThrowService.h"
#include "game/props/breakables/Breakable.h"
#include "game/visuals/outline/OutlineRenderer.h"
#include "play/player/HandTest.h"

namespace fernwick::test {
namespace {

bool IsOutlined(const SceneObject& object) { return object.GetComponent<OutlineRenderer>()->IsActive(); }

class Hand : public HandTest {};
PLAY_BOTH_WAYS(Hand);

TEST_P(Hand, OutlinesABottleWithinTwoMetresButNeverThroughAWall) {
    SceneObject& bottle = Place("bottles#lager", {7, -0.02f, -10});
    player.PlaceAt({7, 0, -11.8f});
    player.LookAt(bottle);
    EXPECT_FALSE(IsOutlined(bottle));

    player.PlaceAt({7, 0, -11});
    player.LookAt(bottle);
    player.Wait(0.3f);
    EXPECT_TRUE(IsOutlined(bottle));
    player.TakePicture("outline");

    player.Turn({3, 0});
    EXPECT_TRUE(IsOutlined(bottle)) << "a near miss counts";

    Spawn(R"({"position": [7, 1, -10.4], "components": {"BoxCollider": {"size": [2, 2, 0.1]}}})");
    player.Wait(0.4f);
    EXPECT_FALSE(IsOutlined(bottle));
    player.Press(Verb::Grab);
    EXPECT_FALSE(Get<HandsGrabber>().IsGrabbed());
}

TEST_P(Hand, GrabTakesInAQuarterSecondSwapsAndDrops) {
    SceneObject& bottle = Place("kitchen#cola", {6.7f, -0.02f, -10.7f});
    SceneObject& other = Place("kitchen#cola", {7.4f, -0.02f, -10.7f});
    float began = 0, arrived = 0;
    Get<HandsGrabber>().OnBeginGrab.Add([&] { began = Time::Now(); });
    Get<HandsGrabber>().OnEndGrab.Add([&] { arrived = Time::Now(); });

    Take(bottle);
    EXPECT_NEAR(arrived - began, 0.25f, 0.02f);
    EXPECT_FALSE(IsOutlined(bottle));

    Take(other);
    EXPECT_FALSE(bottle.GetComponent<Pickup>()->CheckIsGrabbed());

    player.LookAt({7, 1.6f, -8});
    player.Press(Verb::Grab);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_TRUE(player.WaitUntil([&] { return other.Position().y < 0.2f; }, 2));
}

TEST_P(Hand, ThrowsAfterAFifthOfASecondAtSevenForwardAndTwoUp) {
    player.PlaceAt({0, 0, -6});
    SceneObject& can = Place("kitchen#cola", {0, -0.02f, -5.3f});
    Take(can);
    player.LookAt({0, 1.6f, 4});
    float pressed = 0, left = 0;
    int throws = 0;
    Get<ThrowService>().OnThrowStarted.Add([&] { pressed = Time::Now(), ++throws; });
    Get<HandsGrabber>().OnEndUngrab.Add([&] { left = Time::Now(); });

    player.Press(Verb::Throw);
    player.Press(Verb::Throw);
    const Ref<RigidBody> body = can.GetComponent<RigidBody>();
    ASSERT_TRUE(player.WaitUntil([&] { return left > 0 && Length(body->Velocity()) > 1; }, 1));

    EXPECT_EQ(throws, 1);
    EXPECT_NEAR(left - pressed, 0.2f, 0.02f);
    EXPECT_NEAR(body->Velocity().z, 7, 0.15f);
    EXPECT_NEAR(body->Velocity().y, 2 - 9.81f * Time::FixedStep, 0.15f);
}

TEST_P(Hand, AThrownBottleShattersOnTheWall) {
    SceneObject& bottle = Place("bottles#lager", AtTheFeet);
    std::optional<Vec3> brokeAt;
    bottle.GetComponent<Breakable>()->OnBreak.Add([&] { brokeAt = bottle.Position(); });
    Take(bottle);
    player.LookAt({5.9f, 1.9f, -8.1f});
    player.Press(Verb::Throw);

    ASSERT_TRUE(player.WaitUntil([&] { return brokeAt.has_value(); }, 2));
    EXPECT_GT(brokeAt->z, -8.5f);
    EXPECT_GT(brokeAt->y, 1);
    player.Wait(0.1f);
    EXPECT_FALSE(Audio::Playing(AudioEventId::Of("sounds/breaks#glass")).empty());
    player.TakePicture("shatter");
}

// Things carried hang as they always have as long as the look is not steep: ahead and under the crosshair, turning with
// the view. Looking steeply down, the hand, turning on with it, would bring them in under the chin, inside the body:
// it holds them out in front of the body, and let go there they fall ahead of the feet.
TEST_P(Hand, WhatIsHeldStaysOutInFrontLookingSteeplyDownAndFallsThere) {
    const auto middleOf = [](const SceneObject& item) {
        std::optional<Bounds> whole;
        for (const Ref<Collider>& collider : item.GetComponentsInChildren<Collider>(Inactive::Include)) {
            if (collider->IsTrigger()) continue;
            if (whole) {
                whole->Encapsulate(collider->WorldBounds());
            } else {
                whole = collider->WorldBounds();
            }
        }
        return *whole;
    };
    const auto look = [&](float down) {
        player.LookAt(player.EyePosition() + Vec3(0, -std::tan(down * DegToRad), 1));
        player.Wait(0.5f);
    };
    for (const char* prefab : {"messes/dropped#can", "weapons/chair"}) {
        SCOPED_TRACE(prefab);
        player.PlaceAt(Start);
        SceneObject& item = Spawn(fmt::format(R"({{"prefab": "prefabs/{}", "position": [{}, {}, {}]}})", prefab,
                                              AtTheFeet.x, AtTheFeet.y + 0.05f, AtTheFeet.z));
        player.Wait(0.3f);
        Take(item);
        const SceneObject& eye = Camera::Main()->Owner();
        look(0);
        const Vec3 level = eye.InverseTransformPoint(item.Position());
        EXPECT_GT(level.z, 0.4f) << "ahead";
        EXPECT_LT(level.y, 0) << "under the crosshair";
        look(20);
        EXPECT_LT(Distance(eye.InverseTransformPoint(item.Position()), level), 0.005f) << "as it hangs level";

        look(70);
        const Bounds steep = middleOf(item);
        const float ahead = Length(Flat(steep.center - eye.Position()));
        EXPECT_GT(ahead, 0.28f + Max(steep.extents.x, steep.extents.z)) << "all of it clear of the body";
        EXPECT_GT(eye.InverseTransformPoint(item.Position()).z, 0.1f) << "before the eyes";
        player.TakePicture(fmt::format("held_out_looking_down_{}", item.Name()));

        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil([&] { return Held() == nullptr; }, 1));
        player.Wait(1.5f);
        EXPECT_GT(item.Position().z - eye.Position().z, 0.2f) << "fallen ahead of the feet";
        item.Destroy();
    }
}

// Held, a thing touches nothing, but it does not pass into what it meets either: into somebody's face, the pane before
// a tool in the shop, or a bin or a shelf that the bag hangs down into below the crosshair. It stops at it, as the
// hands stop at a wall, and the hands with it.
TEST_P(Hand, WhatIsHeldStopsAtAFaceAPaneOrABinRatherThanPassingIn) {
    struct Case {
        const char* what;
        const char* picture;
        const char* prop;
        const char* obstacle;  ///< Before the eyes, from 0.35 m ahead of them on.
    };
    const Case cases[] = {
        {"a face", "held_stops_at_a_face", "kitchen#cola",
         R"("layer": "ActorBodies", "position": [7, 1.5, -11], "components": {
            "RigidBody": {"kinematic": true}, "BoxCollider": {"size": [1, 0.4, 0.3]}})"},
        {"a pane", "held_stops_at_a_pane", "kitchen#cola",
         R"("layer": "Interactables", "position": [7, 1.5, -11], "components": {
            "BoxCollider": {"size": [1, 0.4, 0.3]}})"},
        {"a bin", "held_stops_at_a_bin", "chores#trash_bag", R"("position": [7, 1.05, -11], "components": {
            "RigidBody": {"kinematic": true}, "BoxCollider": {"size": [1, 0.56, 0.3]}})"},
        {"a shelf", "held_stops_at_a_shelf", "chores#trash_bag", R"("position": [7, 1.05, -11], "components": {
            "BoxCollider": {"size": [1, 0.56, 0.3]}})"},
    };
    for (const Case& at : cases) {
        SCOPED_TRACE(at.what);
        player.PlaceAt(Start);
        player.LookAt({7, 1.6f, 0});
        SceneObject& item = Place(at.prop, AtTheFeet);
        Take(item);
        player.LookAt({7, 1.6f, 0});
        player.Wait(0.3f);
        SceneObject& obstacle = Spawn(fmt::format("{{{}}}", at.obstacle));
        player.Wait(0.5f);
        const Bounds solid = obstacle.GetComponent<Collider>()->WorldBounds().Padded(-0.01f);
        for (const Ref<Collider>& collider : item.GetComponentsInChildren<Collider>(Inactive::Include))
            EXPECT_FALSE(collider->WorldBounds().Intersects(solid)) << collider->Owner().Name() << " passed in";
        // And it rests there, rather than trembling between in and out.
        const Vec3 stopped = item.Position();
        float shaken = 0;
        for (int frame = 0; frame < 10; ++frame) {
            player.Wait(0.02f);
            shaken = Max(shaken, Distance(item.Position(), stopped));
        }
        EXPECT_LT(shaken, 0.005f);
        player.TakePicture(at.picture);
        obstacle.Destroy();
        player.Press(Verb::Grab);
        player.Wait(0.3f);
        item.Destroy();
    }
}

// A glass that broke on the waitress's tray is put away far beneath the floor, switched off but still under the tray.
// Taken up with somebody lying before the player, between the eyes and the floor, the tray is held before the eyes
// like any other, and the hands stay on the player.
TEST_P(Hand, ATrayWithABrokenGlassPutAwayUnderItIsHeldBeforeTheEyes) {
    SceneObject& tray = Place("trays#tray", AtTheFeet);
    SceneObject& beer = Place("trays#beer", {7, -50, 30});
    beer.SetParent(tray.Find("Items").Get());
    beer.SetActive(false);
    Take(tray);
    player.LookAt({7, 1.6f, 0});
    Spawn(R"({"layer": "ActorBodies", "position": [7, 0.4, -10], "components": {
        "RigidBody": {"kinematic": true}, "BoxCollider": {"size": [2, 0.4, 2]}}})");
    const SceneObject& hands = Player::Find("HandRig");
    float farthest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        player.Wait(0.02f);
        farthest = Max(farthest, Length(hands.LocalPosition()));
    }
    EXPECT_LT(farthest, 0.6f) << "the hands drawn back no further than they reach";
    EXPECT_LT(Distance(tray.Position(), player.Position() + Vector::Up * 1.6f), 1) << "held before the eyes";
    EXPECT_FALSE(beer.IsActive());
    player.TakePicture("held_tray_with_a_glass_put_away");
}

// Carried before the player, the mop's head reaches furthest of all, well past his hands: it stops at a face or a pane
// that the player walks up to, as the hands' own reach does, rather than passing into it.
TEST_P(Hand, TheCarriedMopsHeadStopsAtAFaceOrAPaneRatherThanPassingIn) {
    SceneObject& mop = Spawn(fmt::format(R"({{"prefab": "prefabs/tools/mop", "position": [{}, {}, {}]}})", AtTheFeet.x,
                                         AtTheFeet.y + 0.05f, AtTheFeet.z));
    player.Wait(0.3f);
    Take(mop);
    const struct {
        const char* what;
        const char* layer;
        float ahead;  ///< Metres from the eyes to its near side.
    } cases[] = {
        {"a face", "ActorBodies", 1}, {"a pane", "Interactables", 1}, {"a face close by", "ActorBodies", 0.6f}};
    for (const auto& at : cases) {
        SCOPED_TRACE(at.what);
        player.PlaceAt(Start);
        player.LookAt({7, 1.6f, 0});
        player.Wait(0.3f);
        // Its middle at the height of the head's, wherever that is carried.
        const float height = mop.GetComponent<SphereCollider>()->WorldBounds().center.y;
        SceneObject& obstacle = Spawn(fmt::format(R"({{"layer": "{}", "position": [7, {}, {}], "components": {{
            "RigidBody": {{"kinematic": true}}, "BoxCollider": {{"size": [1, 0.4, 0.3]}}}}}})",
                                                  at.layer, height, player.EyePosition().z + at.ahead + 0.15f));
        player.Wait(0.5f);
        const Bounds solid = obstacle.GetComponent<Collider>()->WorldBounds().Padded(-0.01f);
        for (const Ref<Collider>& collider : mop.GetComponentsInChildren<Collider>(Inactive::Include))
            EXPECT_FALSE(collider->WorldBounds().Intersects(solid)) << collider->Owner().Name() << " passed in";
        player.TakePicture(fmt::format("mop_stops_at_{}", at.what));
        obstacle.Destroy();
        player.Wait(0.5f);
    }
}

TEST_P(Hand, WhatIsLetGoAgainstAWallStaysOnThisSideOfIt) {
    Spawn(R"({"position": [7, 1.5, -10], "components": {"BoxCollider": {"size": [2, 3, 0.2]}}})");
    for (const Verb verb : {Verb::Grab, Verb::Throw}) {
        player.PlaceAt(Start);
        SceneObject& can = Place("kitchen#cola", AtTheFeet);
        Take(can);
        player.LookAt({7, 1.6f, 0});
        player.Steer({0, 1});
        player.Wait(0.8f);
        player.Steer({0, 0});
        player.Press(verb);
        player.Wait(1.5f);
        EXPECT_EQ(Held(), nullptr);
        EXPECT_LT(can.Position().z, -10.05f);
        can.Destroy();
    }
}

// Turned round from the aquarium's hatch to face the keeper's nook's north wall from a step off, the hand holds the mop
// with its head beyond the wall: let go there, it comes back into the nook rather than falling outside the club.
TEST_P(Hand, AMopLetGoWhereTheHandReachedThroughAWallComesBackToThisSide) {
    SceneObject& mop = Spawn(fmt::format(R"({{"prefab": "prefabs/tools/mop", "position": [{}, {}, {}]}})", AtTheFeet.x,
                                         AtTheFeet.y + 0.05f, AtTheFeet.z));
    player.Wait(0.3f);
    Take(mop);
    player.PlaceAt({-11.48f, 0, 2.61f}, 180);
    player.Wait(0.3f);
    player.LookAt({-11.0f, 1.2f, 4.5f});
    player.Wait(0.5f);
    const std::optional<RaycastHit> wall = Physics::Raycast(
        {player.EyePosition() * Vec3(1, 0, 1) + Vec3(0, 1.2f, 0), Vector::Forward}, 2, {LayerMask::Of({"Default"})});
    ASSERT_TRUE(wall) << "the nook's north wall";
    const float northWall = wall->point.z;
    const auto farthestPart = [&] {
        float farthest = -100;
        for (const Ref<Collider>& collider : mop.GetComponentsInChildren<Collider>())
            farthest = Max(farthest, collider->WorldBounds().center.z);
        return farthest;
    };
    ASSERT_EQ(Held(), &mop);
    ASSERT_GT(farthestPart(), northWall + 0.3f) << "the head is held beyond the wall";

    player.Press(Verb::Grab);
    float farthest = farthestPart();
    for (const double until = Time::Real() + 2; Time::Real() < until;) {
        player.Wait(0.05f);
        farthest = Max(farthest, farthestPart());
    }
    EXPECT_EQ(Held(), nullptr);
    EXPECT_LT(farthest, northWall) << "drawn back before it fell";
    EXPECT_GT(mop.Position().y, -0.05f) << "in the nook, not below its floor";
    player.LookAt(mop);
    player.TakePicture("mop-let-go-at-the-nooks-wall");
}

// The same mop, held so in the nook, and a patch of gum stuck on the wall under the crosshair: Use on the gum brings
// the scraper, and the mop that the hand lets go for it comes back into the nook as one let go with the grab button.
TEST_P(Hand, AMopLetGoForAToolThroughAWallComesBackToThisSide) {
    SceneObject& mop = Spawn(fmt::format(R"({{"prefab": "prefabs/tools/mop", "position": [{}, {}, {}]}})", AtTheFeet.x,
                                         AtTheFeet.y + 0.05f, AtTheFeet.z));
    player.Wait(0.3f);
    Take(mop);
    player.PlaceAt({-11.48f, 0, 2.61f}, 180);
    player.Wait(0.3f);
    const Vec3 aim{-11.0f, 1.2f, 4.5f};
    const std::optional<RaycastHit> wall = Physics::Raycast(
        {player.EyePosition(), Normalized(aim - player.EyePosition())}, 3, {LayerMask::Of({"Default"})});
    ASSERT_TRUE(wall) << "the nook's north wall";
    const float northWall = wall->point.z;
    const std::optional<RaycastHit> farSide =
        Physics::Raycast({wall->point + Vec3(0, 0, 1), Vector::Back}, 1, {LayerMask::Of({"Default"})});
    ASSERT_TRUE(farSide) << "the wall's far side";
    SceneObject& gum = Spawn(fmt::format(R"({{"prefab": "prefabs/messes/gum#patch", "position": [{}, {}, {}],
                                              "rotation": [-90, 0, 0]}})",
                                         wall->point.x, wall->point.y, wall->point.z - 0.01f));
    player.LookAt(gum);
    player.Wait(0.5f);
    const auto farthestPart = [&] {
        float farthest = -100;
        for (const Ref<Collider>& collider : mop.GetComponentsInChildren<Collider>())
            farthest = Max(farthest, collider->WorldBounds().center.z);
        return farthest;
    };
    ASSERT_EQ(Held(), &mop);
    ASSERT_GT(farthestPart(), northWall + 0.3f) << "the head is held beyond the wall";

    player.Press(Verb::Use);
    ASSERT_NE(Held(), &mop) << "the scraper taken in its place";
    ASSERT_NE(Held(), nullptr);
    float farthest = farthestPart();
    for (const double until = Time::Real() + 2; Time::Real() < until;) {
        player.Wait(0.05f);
        farthest = Max(farthest, farthestPart());
    }
    // Falling, it may lean into the wall's face, but none of it goes beyond the wall, and it comes to rest before it.
    EXPECT_LT(farthest, farSide->point.z) << "drawn back before it fell";
    EXPECT_LT(farthestPart(), northWall);
    EXPECT_GT(mop.Position().y, -0.05f) << "in the nook, not below its floor";
    player.LookAt(mop);
    player.TakePicture("mop-let-go-for-the-scraper");
}

// What stands still is as solid to a thing let go as a wall is: a chair held still under its sitter, which is kinematic
// as the wheelie bin is, and a crate at rest on the floor. The hand holds the mop with its head beyond either, and let
// go there it comes back out on the player's side, rather than falling on the far side or shoving the crate along.
TEST_P(Hand, AMopLetGoWithItsHeadBeyondAThingHeldStillOrAtRestComesBackToThisSide) {
    const struct {
        const char* what;
        const char* body;
    } cases[] = {{"held still", R"("RigidBody": {"kinematic": true})"}, {"at rest", R"("RigidBody": {"mass": 40})"}};
    for (const auto& thing : cases) {
        SCOPED_TRACE(thing.what);
        player.PlaceAt(Start);
        SceneObject& mop = Spawn(fmt::format(R"({{"prefab": "prefabs/tools/mop", "position": [{}, {}, {}]}})",
                                             AtTheFeet.x, AtTheFeet.y + 0.05f, AtTheFeet.z));
        player.Wait(0.3f);
        Take(mop);
        player.LookAt({7, 1.4f, 0});
        player.Wait(0.5f);
        const auto nearestPart = [&] {
            float nearest = 100;
            for (const Ref<Collider>& collider : mop.GetComponentsInChildren<Collider>())
                nearest = Min(nearest, collider->WorldBounds().Min().z);
            return nearest;
        };
        const auto farthestPart = [&] {
            float farthest = -100;
            for (const Ref<Collider>& collider : mop.GetComponentsInChildren<Collider>())
                farthest = Max(farthest, collider->WorldBounds().Max().z);
            return farthest;
        };
        // A slab on the floor that the hand holds the mop's shaft through, with its head beyond.
        const float slab = farthestPart() - 0.3f;
        ASSERT_GT(slab - 0.06f, nearestPart()) << "the hand holds the mop's shaft before the slab";
        SceneObject& obstacle = Spawn(fmt::format(R"({{"layer": "Pickups", "position": [7, 0.9, {}], "components": {{
            {}, "BoxCollider": {{"size": [1.2, 1.8, 0.12]}}}}}})",
                                                  slab, thing.body));
        ASSERT_TRUE(player.WaitUntil(
            [&] {
                return obstacle.GetComponent<RigidBody>()->IsSleeping() ||
                       obstacle.GetComponent<RigidBody>()->IsKinematic();
            },
            3))
            << "come to rest";
        const Vec3 stood = obstacle.Position();
        ASSERT_EQ(Held(), &mop);
        const float nearSide = slab - 0.06f;
        ASSERT_GT(farthestPart(), slab + 0.2f) << "the head is held beyond it";

        player.Press(Verb::Grab);
        player.Wait(1.5f);
        EXPECT_EQ(Held(), nullptr);
        EXPECT_LT(farthestPart(), nearSide + 0.01f) << "back on the player's side of it";
        EXPECT_LT(Distance(obstacle.Position(), stood), 0.02f) << "not shoved";
        player.LookAt(mop);
        player.TakePicture(fmt::format("mop-let-go-in-a-thing-{}", thing.what));
        obstacle.Destroy();
        mop.Destroy();
    }
}

// Whether some part's middle lies inside the club's own furniture or walls, as the watchdog of a long evening tells
// a thing lost in them, rather than one that leans on them.
bool LiesInsideTheScenery(const SceneObject& item) {
    const auto inScenery = [](Vec3 point) {
        std::array<Ref<Collider>, 8> found;
        const int count = Physics::OverlapSphere(point, 0.001f, found, {LayerMask::Of({"Default"}), Triggers::Ignore});
        return std::ranges::any_of(std::span(found).first(size_t(count)),
                                   [](const Ref<Collider>& collider) { return collider && !collider->AttachedBody(); });
    };
    for (const Ref<Collider>& collider : item.GetComponentsInChildren<Collider>()) {
        if (collider->IsTrigger()) continue;
        const Vec3 middle = collider->WorldBounds().center;
        if (inScenery(middle) && inScenery(middle + Vec3(0, 0.03f, 0)) && inScenery(middle - Vec3(0, 0.03f, 0)))
            return true;
    }
    return false;
}

// Reaching for a pack of cigarettes on the bar's counter with the mop in the hand, the player holds the mop a metre
// deep in the counter: looking at the pack's middle, with its head wholly inside the counter; looking a little above
// the pack's far side, with its head just out at the counter's back and the mop's middle inside. The hand takes the
// pack and lets the mop go, which comes out of the counter on the hall's side rather than staying inside it.
TEST_P(Hand, AMopLetGoForAPackOnTheBarComesOutOfTheCounter) {
    // The stool that stands there, which the evening had pushed aside, and the counter's own pack.
    Player::Find("Props/Hall/Stool5").SetActive(false);
    Player::Find("Props/Hall/Pack1").SetActive(false);
    const std::optional<RaycastHit> counter =
        Physics::Raycast({{6.41f, 0.5f, 0.47f}, Vector::Right}, 2, {LayerMask::Of({"Default"})});
    ASSERT_TRUE(counter) << "the counter's front";
    for (const Vec3& aim : {Vec3(), Vec3(0.05f, 0.06f, 0)}) {
        SCOPED_TRACE(fmt::format("looking {:.2f} off the pack", aim));
        player.PlaceAt(Start);
        SceneObject& mop = Spawn(fmt::format(R"({{"prefab": "prefabs/tools/mop", "position": [{}, {}, {}]}})",
                                             AtTheFeet.x, AtTheFeet.y + 0.05f, AtTheFeet.z));
        player.Wait(0.3f);
        Take(mop);
        SceneObject& pack = Place("smoking#pack", {7.2f, 1.08f, 0.4f});
        player.PlaceAt({6.41f, 0, 0.47f}, 90);
        player.LookAt(pack.Position() + aim);
        player.Wait(0.5f);
        ASSERT_EQ(Held(), &mop);
        ASSERT_TRUE(LiesInsideTheScenery(mop)) << "held deep in the counter";
        const auto farthestPart = [&] {
            float farthest = -100;
            for (const Ref<Collider>& collider : mop.GetComponentsInChildren<Collider>())
                farthest = Max(farthest, collider->WorldBounds().center.x);
            return farthest;
        };

        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil([&] { return Held() == &pack; }, 1)) << "the pack taken in its place";
        bool buried = false;
        for (const double until = Time::Real() + 2; Time::Real() < until;) {
            player.Wait(0.1f);
            buried = buried || LiesInsideTheScenery(mop);
        }
        EXPECT_FALSE(buried);
        EXPECT_LT(farthestPart(), counter->point.x) << "on the hall's side of the counter";
        EXPECT_GT(mop.Position().y, -0.05f) << "not below the floor";
        player.LookAt(mop);
        player.TakePicture("mop-let-go-at-the-bar");
        mop.Destroy();
    }
}

TEST_P(Hand, ThrowsAnArticulatedItemToo) {
    SceneObject& item = Spawn(R"({"layer": "Pickups", "position": [7, 0.1, -10.8], "components": {
        "ArticulationBody": {}, "BoxCollider": {"size": 0.15}, "Pickup": {"articulationBody": "."}, "GripColliders": {},
        "PickupItem": {"pickup": "."}, "HandGrabInteraction": {"pickup": "."}, "Throwable": {}}})");
    player.Wait(0.3f);
    Take(item);
    player.LookAt({7, 1.6f, -8});
    player.Press(Verb::Throw);
    EXPECT_TRUE(player.WaitUntil([&] { return item.GetComponent<ArticulationBody>()->Velocity().z > 6; }, 1));
}

TEST_P(Hand, TheEyeSeesPastAStoolOnItsSideToWhatLiesBehindIt) {
    // Held on its side across the view, foot to the right, with its post a hand's breadth under the line of sight.
    SceneObject& stool = Place("furniture#stool", {7.39f, 1.52f, -10.6f}, R"("RigidBody": {"kinematic": true})");
    stool.SetRotation(Euler(0, 0, 90));
    SceneObject& bottle = Place("bottles#lager", {7, 1.5f, -10}, R"("RigidBody": {"kinematic": true})");
    Take(bottle);
    player.TakePicture("past_a_stool");

    player.LookAt({6.67f, 1.52f, -10.6f});
    player.Press(Verb::Grab);
    player.Wait(0.4f);
    EXPECT_EQ(Held(), &stool) << "its seat is still there to take";
}

class Tapping : public HandTest {};
INSTANTIATE_TEST_SUITE_P(, Tapping, testing::Values(InputMode::Touch));

TEST_P(Tapping, TakesOnlyWhatIsLookedAt) {
    SceneObject& can = Place("kitchen#cola", AtTheFeet);
    SceneObject& other = Place("kitchen#cola", AtTheFeet + Vec3(0.3f, 0, 0.4f));
    player.LookAt(can);
    player.Tap(other);
    EXPECT_FALSE(Get<HandsGrabber>().IsGrabbed());
    player.Tap(can);
    EXPECT_TRUE(player.WaitUntil([&] { return Held() == &can; }, 1));
}

}  // namespace
}  // namespace fernwick::test
