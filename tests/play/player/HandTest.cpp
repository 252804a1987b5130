/*
 * Plays outlining, grabbing, swapping, dropping and throwing through the player's own button
 * presses, in each input mode. Place spawns a prop and gives it time to settle, and Take aims,
 * grabs and asserts that the prop is held. Durations come from event callbacks that stamp
 * Time::Now into the test's local variables.
 */
#include "engine/physics/RigidBody.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/player/throw/ThrowService.h"
#include "game/visuals/outline/OutlineRenderer.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The player starts on the clear floor of the janitor's room.
class Hand : public BothWaysTest {
protected:
    Hand() { player.PlaceAt({7, 0, -11.5f}); }

    SceneObject& Place(std::string_view prop, Vec3 position) {
        // Doubled braces come out as single JSON braces; only the prop's name and the three
        // coordinates are filled in.
        SceneObject& object = Spawn(fmt::format(R"({{"prefab": "prefabs/props/{}", "position": [{}, {}, {}]}})", prop,
                                                position.x, position.y, position.z));
        player.Wait(0.2f);
        return object;
    }
    void Take(SceneObject& object) {
        player.LookAt(object);
        player.Press(Verb::Grab);
        // Outlasts the quarter second that a grab takes.
        player.Wait(0.4f);
        ASSERT_EQ(Held(), &object);
    }
    static SceneObject* Held() {
        const Ref<Component> item = Get<IHeldItemProvider>().HeldItem().As<Component>();
        return item ? &item->Owner() : nullptr;
    }
    static bool IsOutlined(const SceneObject& object) { return object.GetComponent<OutlineRenderer>()->IsActive(); }
};
PLAY_BOTH_WAYS(Hand);

TEST_P(Hand, OutlinesABottleWithinTwoMetresButNeverThroughAWall) {
    SceneObject& bottle = Place("bottles#lager", {7, -0.02f, -10});
    player.LookAt(bottle);
    // The bottle is 1.8 away along the floor, but from eyes about 1.6 up it is some 2.4, out of
    // reach. From z -11 it is about 1.9, within the two metres.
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

    // The box spans z -10.45 to -10.35, so it stands between the player at -11 and the bottle at
    // -10.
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
    // Read before the second Take, whose events overwrite both times.
    EXPECT_NEAR(arrived - began, 0.25f, 0.02f);
    EXPECT_FALSE(IsOutlined(bottle));

    Take(other);
    EXPECT_FALSE(bottle.GetComponent<Pickup>()->CheckIsGrabbed());

    // A level gaze keeps the dropped bottle on the floor out of aim, so this press lets go rather
    // than swapping again.
    player.LookAt({7, 1.6f, -8});
    player.Press(Verb::Grab);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_TRUE(player.WaitUntil([&] { return other.Position().y < 0.2f; }, 2));
}

TEST_P(Hand, ThrowsAfterAFifthOfASecondAtSevenForwardAndTwoUp) {
    player.PlaceAt({0, 0, -6});
    SceneObject& can = Place("kitchen#cola", {0, -0.02f, -5.3f});
    Take(can);
    // Looking level along z makes the throw's forward speed the z velocity and its lift the y
    // velocity.
    player.LookAt({0, 1.6f, 4});
    float pressed = 0, left = 0;
    int throws = 0;
    Get<ThrowService>().OnThrowStarted.Add([&] { pressed = Time::Now(), ++throws; });
    Get<HandsGrabber>().OnEndUngrab.Add([&] { left = Time::Now(); });

    player.Press(Verb::Throw);
    // Pressed again while the first throw is still under way; it must not start another.
    player.Press(Verb::Throw);
    const Ref<RigidBody> body = can.GetComponent<RigidBody>();
    ASSERT_TRUE(player.WaitUntil([&] { return left > 0 && Length(body->Velocity()) > 1; }, 1));

    EXPECT_EQ(throws, 1);
    EXPECT_NEAR(left - pressed, 0.2f, 0.02f);
    EXPECT_NEAR(body->Velocity().z, 7, 0.15f);
    // One physics step of gravity has already acted: with a step of 0.02, 2 becomes about 1.8.
    EXPECT_NEAR(body->Velocity().y, 2 - 9.81f * Time::FixedStep, 0.15f);
}

}  // namespace
}  // namespace fernwick::test
