/*
 * Checks which eye targets each of three sources hands to one actor's attention: other actors,
 * pickups lying about, and whatever the player's hand holds. The fixture spawns the pooling and
 * grabbing services, then a face that carries all three sources. Each test places targets around
 * the face, lets frames run or raises a grab by hand, and reads back the list the attention keeps
 * for the source in question. Lists are compared whole, so a stray extra target or a changed order
 * fails a test as surely as a missing one.
 */
#include "engine/physics/SphereCollider.h"
#include "game/actors/face/FaceTest.h"
#include "game/actors/face/attention/ActorsAsEyeTargets.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/attention/GrabbedPickupsAsEyeTargets.h"
#include "game/actors/face/attention/PickupsAsEyeTargets.h"
#include "game/grab/grips/GripFixed.h"
#include "game/grab/hand/HandsGrabber.h"

namespace fernwick {
namespace {

/// An actor at the origin facing +Z, whose attention takes candidates from what it sees and from the player's hand.
class EyeTargetSourcesTest : public FaceTest {
protected:
    EyeTargetSourcesTest() {
        Spawn(R"({"components": {"PickupPoolingInstaller": {"pooling": "."}, "PickupPooling": {}}})");
        grabber = Spawn(R"({"components": {"MiddlewareAudioService": {}, "AudioManagerInstaller": {},
                                          "HandsGrabber": {"attachPoint": "."}, "HandsColliders": {},
                                          "VRCoreInstaller": {"handsGrabber": ".", "handsColliders": "."}}})")
                      .GetComponent<HandsGrabber>();
        Actor& actor = NewFace(R"("Animator": {}, "AnimatorModule": {"animator": "."}, "HeadIKModule": {},
            "AttentionModule": {}, "ActorsAsEyeTargets": {"targetTypes": ["Actors"]},
            "PickupsAsEyeTargets": {"constantTargetTypes": ["Pickup"]}, "GrabbedPickupsAsEyeTargets": {})");
        attention = actor.GetModule<AttentionModule>();
        actorsSource = actor.GetModule<ActorsAsEyeTargets>();
        // The actors' source is looked up as a module of the actor, while the two pickup sources
        // are found as components on its owner.
        pickupsSource = actor.Owner().GetComponent<PickupsAsEyeTargets>();
        grabbedSource = actor.Owner().GetComponent<GrabbedPickupsAsEyeTargets>();
    }

    static Ref<EyeTarget> Place(std::string_view type, Vec3 position, float yaw, std::string_view more = "") {
        // Doubled braces are how fmt writes a single one. The text in more lands straight after
        // the EyeTarget entry, so it must bring its own leading comma, as in `, "Pickup": {}`.
        return Spawn(fmt::format(R"({{"position": [{}, {}, {}], "rotation": [0, {}, 0],
                                      "components": {{"EyeTarget": {{"eyeTargetType": "{}"}}{}}}}})",
                                 position.x, position.y, position.z, yaw, type, more))
            .GetComponent<EyeTarget>();
    }
    template <class Source>
    const std::vector<Ref<EyeTarget>>& Offered(const Source& source) {
        // The attention keeps a separate list for each source, so one source's candidates never
        // show up in a check of another.
        return attention->GetAdditionalTargets(*source);
    }

    Ref<HandsGrabber> grabber;
    Ref<AttentionModule> attention;
    Ref<ActorsAsEyeTargets> actorsSource;
    Ref<PickupsAsEyeTargets> pickupsSource;
    Ref<GrabbedPickupsAsEyeTargets> grabbedSource;
};

TEST_F(EyeTargetSourcesTest, OtherActorsAreOfferedWhenNearAheadAndFacing) {
    const Ref<EyeTarget> facing = Place("Actors", {0, 1.5f, 5}, 180);  // at the limit
    Place("Actors", {0, 1.5f, 5.5f}, 180);                             // too far
    Place("Actors", {0, 1.5f, -2}, 0);                                 // behind
    Place("Actors", {1, 1.5f, 2}, 0);                                  // turned away
    Place("Player", {0, 1.5f, 1}, 180);                                // not a kind it offers
    RunFrames(1);
    EXPECT_EQ(Offered(actorsSource), std::vector{facing});  // and never its own head
    // No frame runs between switching off and the check, so the source has to withdraw its list
    // within the call itself.
    actorsSource->SetEnabled(false);
    EXPECT_TRUE(Offered(actorsSource).empty());
}

TEST_F(EyeTargetSourcesTest, PickupsInSocketsOrWithoutOneAreLeftOut) {
    // This one carries Socketable and counts as free. The third pickup below has the same pooling
    // item but no Socketable, and that alone leaves it out.
    const std::string pooled = R"(, "Pickup": {}, "Socketable": {}, "PickupPoolingItem": {"itemType": "Mop"})";
    // A bare target with no Pickup component is still offered: its kind is enough, and the socket
    // rule has nothing to ask of it.
    const Ref<EyeTarget> plain = Place("Pickup", {0, 0.8f, 2}, 180);
    const Ref<EyeTarget> free = Place("Pickup", {0.3f, 0.8f, 2}, 180, pooled);
    Place("Pickup", {-0.3f, 0.8f, 2}, 180, R"(, "Pickup": {}, "PickupPoolingItem": {"itemType": "Mop"})");
    Place("Pickup", {0, 0.8f, 3.5f}, 180);  // beyond three metres
    RunFrames(2);                           // the list is made as the attention chooses, every other frame here
    EXPECT_EQ(Offered(pickupsSource), (std::vector{plain, free}));
}

TEST_F(EyeTargetSourcesTest, PickupsAreOfferedAsTheyLieWhenTheAttentionChoosesNext) {
    const Ref<EyeTarget> stays = Place("Pickup", {0, 0.8f, 2}, 180);
    const Ref<EyeTarget> taken = Place("Pickup", {0.3f, 0.8f, 2}, 180);
    RunFrames(2);
    EXPECT_EQ(Offered(pickupsSource), (std::vector{stays, taken}));
    // The next choice now falls inside the 0.6 seconds run below. Until then the list may still
    // name a pickup that has moved behind the actor.
    attention->UpdateAttentionParams(0.5f);
    taken->Owner().SetPosition({0.3f, 0.8f, -2});  // behind it before it looks round again
    RunSeconds(0.6f);
    EXPECT_EQ(Offered(pickupsSource), std::vector{stays});
    EXPECT_EQ(attention->CurrentTarget(), stays);
}

TEST_F(EyeTargetSourcesTest, TheListOfPickupsHasRoomAsItStartsForThoseStillInTheirPool) {
    // They stand 5 cm apart, from x 0 to 0.95, and each is switched off as soon as it is placed.
    for (int i = 0; i < 20; ++i) Place("Pickup", {0.05f * float(i), 0.8f, 2}, 180)->Owner().SetActive(false);
    RunFrames(2);
    EXPECT_TRUE(Offered(pickupsSource).empty());
    // The list is empty yet already has space for all twenty, so filling it later need not move it
    // to new memory.
    EXPECT_GE(Offered(pickupsSource).capacity(), 20u);
}

TEST_F(EyeTargetSourcesTest, AGrabbedItemIsLookedAtAtOnceAndOfferedUntilLetGo) {
    // The bottle lies about 4.2 metres off and faces away from the actor, past the reach of the
    // pickups' source, so it is the grab that brings it in.
    SceneObject& bottle = Spawn(R"({"position": [3, 1, 3], "components": {"RigidBody": {}, "SphereCollider": {},
        "Pickup": {}, "GripFixed": {}, "EyeTarget": {"eyeTargetType": "Pickup"}}})");
    const Ref<EyeTarget> target = bottle.GetComponent<EyeTarget>();
    GripBase& grip = *bottle.GetComponent<GripFixed>();
    // The grabber's events are raised directly and no frame runs before the checks, so both the
    // gaze and the list must change inside the call.
    grabber->OnEndGrab(grip, HandType::Right);
    EXPECT_EQ(attention->CurrentTarget(), target);
    EXPECT_EQ(Offered(grabbedSource), std::vector{target});
    grabber->OnEndUngrab(grip, HandType::Right);
    EXPECT_TRUE(Offered(grabbedSource).empty());
    EXPECT_EQ(attention->CurrentTarget(), target);  // the choice stands until the next

    const Ref<EyeTarget> locked = Place("Player", {0, 1.5f, 1}, 180);
    // A lock holds the gaze only. The grabbed bottle still joins its source's list, ready for when
    // the attention chooses freely again.
    attention->LockTarget(locked);
    grabber->OnEndGrab(grip, HandType::Right);
    EXPECT_EQ(attention->CurrentTarget(), locked);
    EXPECT_EQ(Offered(grabbedSource), std::vector{target});
}

}  // namespace
}  // namespace fernwick
