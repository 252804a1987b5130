/*
 * Drives guests through a knockout and checks what they let go of, what is switched off meanwhile,
 * and where they go once they are up. The tests force states through the guest's state machine,
 * then step simulated time until the outcome shows. The first fixture keeps one guest and a
 * player's face for its test, and the test relies on the order drink, look, knockout, stand. The
 * second builds a fresh talker for each character, moves it away from home before knocking it
 * down, and waits for it to walk back.
 */
#include "../GuestsTest.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/skins/SkinShapeModule.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"

namespace fernwick {
namespace {

/// A punk drinking from a bottle on a spot, with a pin on its chest to stick things on, and the player's face
/// before it.
class KnockedOutGuestTest : public GuestsTest {
protected:
    // The base class gets the bottle template first, because the guest spawned afterwards draws
    // from the pool by type: "Bottle" here must match bottlePoolType in its drink state. Limits of
    // [60, 60] make the stand last a full minute, longer than the waits in the test, so the guest
    // does not move on to something else by itself.
    KnockedOutGuestTest()
        : GuestsTest(R"({"observePoints": ["Spot"]})", R"({"Spot": {"position": [0, 0, 0]}})",
                     R"({"templates": [{"components": {"RigidBody": {"mass": 0.45},
                         "CylinderCollider": {"radius": 0.03, "height": 0.2}, "Pickup": {},
                         "DistanceCheckAgent": {"agentType": "Pickup"},
                         "ObjectActivityController": {"isCatPresensDependent": true},
                         "PickupPoolingItem": {"itemType": "Bottle"}}}]})"),
          guest(*Spawn(R"({"prefab": "prefabs/actors/guests#punk", "components": {
                    "ActorKorral": {"activityStates": ["IdleStanding"]}}, "children": {
                    "Activities": {"children": {
                        "Stand": {"components": {"IdleStandingState": {"idleDurationLimits": [60, 60]}}},
                        "Drink": {"components": {"ActorDrinkState": {"bottlePoint": "../../Body/**/RightHold",
                                                                     "bottlePoolType": "Bottle"}}}}},
                    "Pin": {"position": [0, 1.3, 0.2], "components": {"RigidBody": {"kinematic": true},
                                                                      "SocketableParent": {}, "Socket": {}}},
                    "Body": {"components": {"BodyReferencesModule": {"sockets": ["../Pin"]}}}}})")
                     .GetComponent<Actor>()),
          face(Spawn(R"({"position": [0, 1.6, 1.5], "components": {"EyeTarget": {"eyeTargetType": "Player"}}})")) {
        RunFrames();
    }

    // Compares addresses, so it holds only for the very face spawned by the fixture, and is false
    // when the head has no target.
    bool LooksAtThePlayer() const { return guest.GetModule<HeadIKModule>()->Target() == &face; }

    // Both references are bound in the initialiser list, in this order, once the base class is
    // ready to spawn. They cannot be bound again, so neither object may be destroyed while a test
    // still uses them.
    Actor& guest;
    SceneObject& face;
};

// The badge and the bottle are in place before the knockout, and the guest is seen looking at the
// player first. Without that, the later checks for nothing held and nothing looked at would pass
// on a guest that never did either.
TEST_F(KnockedOutGuestTest, LetsGoOfAllItHoldsAndHeedsNothingUntilItIsUpAgain) {
    Spawn(R"({"children": {
        "Grab": {"components": {"PickupServicesInstaller": {}, "GrabHistory": {}, "GrabHistoryInstaller": {"grabHistory": "."}}},
        "Hand": {"position": [0, 1, -2], "components": {"HandsGrabber": {"attachPoint": "."}, "HandsColliders": {},
                                                        "VRCoreInstaller": {"handsGrabber": ".", "handsColliders": "."}}}}})");
    SceneObject& badge = Spawn(R"({"position": [0, 1.3, 0.4], "components": {"RigidBody": {"mass": 0.05},
        "SphereCollider": {"radius": 0.02}, "Pickup": {}, "GripFixed": {}, "Socketable": {}}})");
    RunFrames(2);
    guest.Owner().Find("Pin")->GetComponent<SocketBase>()->ForceAttach(*badge.GetComponent<Socketable>());
    ASSERT_TRUE(badge.GetComponent<Socketable>()->IsAttached());
    Machine(guest).ChangeState(ActorStates::Drink);
    RunSeconds(1);
    const Ref<PickupPoolingItem> bottle =
        guest.GetModule<PickupHoldModule>()->ItemAt(*guest.Owner().Find("Body/**/RightHold"));
    // The bottle is kept by reference because it is examined again after the guest has let go of
    // it, when asking the hand would no longer find it.
    ASSERT_TRUE(bottle);
    ASSERT_TRUE(RunUntil([&] { return LooksAtThePlayer(); }, 6)) << "awake, it looks at whoever stands before it";

    Machine(guest).ChangeState(ActorStates::Knockout);
    EXPECT_FALSE(guest.GetModule<AttentionModule>()->IsEnabled());
    EXPECT_FALSE(guest.GetModule<SkinShapeModule>()->IsEnabled()) << "the ragdoll alone shapes the body";
    EXPECT_FALSE(badge.GetComponent<Socketable>()->IsAttached()) << "what was stuck on it comes off";
    // RunUntil is expected to fail here, so it runs the full 4 seconds as long as the head finds
    // no target. The two bottle checks below depend on that time, since it is also what lets the
    // bottle fall.
    EXPECT_FALSE(RunUntil([&] { return guest.GetModule<HeadIKModule>()->Target() != nullptr; }, 4))
        << "out cold, it looks at nothing";
    EXPECT_TRUE(bottle->Owner().IsActive()) << "the bottle falls, and is not put away";
    EXPECT_LT(bottle->Owner().Position().y, 0.3f) << "onto the floor";

    // Goes straight to standing, past the getting up, so these checks cover only what leaving the
    // knockout restores.
    Machine(guest).ChangeState(ActorStates::IdleStanding);
    EXPECT_TRUE(guest.GetModule<AttentionModule>()->IsEnabled());
    EXPECT_TRUE(guest.GetModule<SkinShapeModule>()->IsEnabled());
    EXPECT_TRUE(RunUntil([&] { return LooksAtThePlayer(); }, 6)) << "up again, it looks about as before";
}

/// A talker at home at (-3, 0, 0), whose talk nobody comes to join, with a stand after it.
class GettingUpAwayFromHomeTest : public GuestsTest {
protected:
    // The text goes through fmt::format, so literal braces are doubled and the single pair takes
    // the character's name. The frames run before returning let the guest enter its first
    // activity, which the test asserts at once.
    Actor& NewTalker(std::string_view character) {
        Actor& guest = NewGuestOf("punk", fmt::format(R"("position": [-3, 0, 0], "components": {{
            "ActorPersonality": {{"actorCharacter": "{}"}},
            "ActorKorral": {{"activityStates": ["Talking", "IdleStanding"]}}}}, "children": {{"Activities": {{"children": {{
                "Talk": {{"components": {{"ActorTalkingState": {{}}}}}},
                "Stand": {{"components": {{"IdleStandingState": {{"idleDurationLimits": [60, 60]}}}}}},
                "Back": {{"components": {{"ReturnToFirstState": {{}}}}}}}}}}}})",
                                                      character));
        RunFrames();
        return guest;
    }
};

TEST_F(GettingUpAwayFromHomeTest, WalksBackToItsFirstActivityRatherThanTakingItUpWhereItGotUp) {
    // Knocked down by nothing that the player did, or with nothing calm to do after it, a guest takes up its routine
    // from the start again. A talk begun where it got up, in a doorway say, is one that nobody ever joins, and it
    // would stand in the way all evening: it walks home first.
    for (const char* character : {"Neutral", "BraveWithWeapon"}) {
        Actor& guest = NewTalker(character);
        ASSERT_EQ(StateOf(guest), int(ActorStates::Talking)) << character;
        Machine(guest).ChangeState(ActorStates::Walk);
        // From (3, 0, 2) to home is about 6.3 m, the square root of 36 + 4. That leaves over 2 m
        // for the fall to shift the body before the 4 m check below would fail.
        guest.MoveableTransform().SetPosition({3, 0, 2});
        RunFrames(2);
        Machine(guest).ChangeState(ActorStates::Knockout);
        // Two waits are needed: the state is still Knockout at first, so waiting only for "not
        // Standup" would succeed immediately.
        ASSERT_TRUE(RunUntil([&] { return StateOf(guest) == int(ActorStates::Standup); }, 10)) << character;
        ASSERT_TRUE(RunUntil([&] { return StateOf(guest) != int(ActorStates::Standup); }, 5)) << character;
        const Vec3 upAt = BodyOf(guest);
        EXPECT_GT(FlatDistance(upAt, {-3, 0, 0}), 4) << character << ": it got up where it fell";
        EXPECT_EQ(StateOf(guest), int(ActorStates::ReturnToFirstState)) << character << ": not talking where it got up";
        ASSERT_TRUE(RunUntil([&] { return StateOf(guest) != int(ActorStates::ReturnToFirstState); }, 20)) << character;
        EXPECT_EQ(StateOf(guest), int(ActorStates::Talking)) << character;
        EXPECT_LT(FlatDistance(BodyOf(guest), {-3, 0, 0}), 0.1f) << character << ": at home";
        // The next character is spawned at the same home, so this guest has to be gone first, or
        // the new talker would not be alone there.
        guest.Owner().Destroy();
        RunFrames();
    }
}

}  // namespace
}  // namespace fernwick
