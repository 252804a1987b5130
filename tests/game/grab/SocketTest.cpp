/*
 * Takes items in and out of sockets, by call and by hand, and checks where they end up and what
 * state their bodies are left in. Several tests run the same steps over the four kinds of socket,
 * which must agree on the outcome though some use joints and others don't. A smooth attach is a
 * glide that needs time, and joints need some frames to appear, so the waits come before the
 * checks. Rounds share one scene and switch their items off as they end.
 */
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "game/grab/GrabTest.h"
#include "game/grab/pickups/IDisableObject.h"
#include "game/grab/sockets/PlugLimitter.h"
#include "game/grab/sockets/SocketBase.h"

namespace fernwick::test {

class Sockets : public GrabTest {
protected:
    /// At (3, 1, 0), on a kinematic body.
    static SocketBase& SocketOf(std::string_view components, std::string_view children = "") {
        return Make<SocketBase>(fmt::format(R"({{"position": [3, 1, 0], "children": {{{}}}, "components": {{
            "RigidBody": {{"kinematic": true}}, "SocketableParent": {{}}, {}}}}})",
                                            children, components));
    }
    static Socketable& Loose(std::string_view components = "") { return *Item({1, 1, 0}, components).GetSocketable(); }

    static constexpr std::array Kinds{R"("Socket": {})", R"("SocketSimple": {"changeIsTrigger": true})",
                                      R"("SocketJoint": {"changeIsTrigger": true})",
                                      R"("SocketJointMultiple": {"attachPoints": ["."]})"};
};

TEST_F(Sockets, HoldAnItemAndGiveItBackSolid) {
    for (const char* kind : Kinds) {
        SCOPED_TRACE(kind);
        SocketBase& socket = SocketOf(kind);
        Socketable& item = Loose();
        socket.ForceAttachSmooth(item);
        // A tenth of a second into the glide the item has covered about 1.2 m of the 2 m from x =
        // 1 to x = 3.
        RunSeconds(0.1f);
        EXPECT_NEAR(item.Owner().Position().x, 2.2f, 0.2f);
        RunSeconds(1);
        EXPECT_TRUE(Near(item.Owner().Position(), {3, 1, 0}, 0.01f));

        socket.ForceUnattach();
        RunSeconds(1.5f);
        EXPECT_NEAR(item.Owner().Position().y, 0.1f, 0.01f);
        EXPECT_EQ(item.GetPickup()->SpawnPoint(), nullptr);
        item.Owner().SetActive(false);
    }
}

TEST_F(Sockets, LeaveAGrabbedItemInTheHand) {
    for (const char* kind : Kinds) {
        SCOPED_TRACE(kind);
        SocketBase& socket = SocketOf(kind);
        Socketable& item = Loose(R"("Socketable": {"kinematicOnAttach": true})");
        socket.ForceAttach(item);
        RunFrames(3);
        // The hand takes the item straight out of the socket, with no call to detach it. The
        // socket must give up its claim by itself, and a second later no glide or joint may have
        // pulled the item back.
        Hand().Grab(item.GetPickup());
        RunSeconds(1);
        EXPECT_FALSE(socket.IsAttached());
        EXPECT_TRUE(Near(item.Owner().Position(), HandPosition));
        EXPECT_EQ(item.Owner().Parent(), &Hand().Owner());
        EXPECT_EQ(item.GetPickup()->Holding(), PickupHolding::InHand);
    }
}

TEST_F(Sockets, AnItemPlacedFromTheHandSitsInTheSocketAndTakenOutByTheHandFallsFree) {
    for (const char* kind : Kinds) {
        SCOPED_TRACE(kind);
        SocketBase& socket = SocketOf(kind);
        Socketable& item = Loose();
        Pickup& pickup = *item.GetPickup();
        const RigidBody& body = *pickup.GetRigidbody();
        Hand().Grab(&pickup, true);
        RunFrames(2);
        ASSERT_EQ(pickup.Holding(), PickupHolding::InHand);

        // As the place and take buttons do it.
        Hand().Drop();
        socket.ForceAttach(item);
        RunSeconds(0.5f);
        EXPECT_EQ(pickup.Holding(), PickupHolding::InSocket);
        // A joint that holds it leaves it to the physics; the rest keep it still where the glide left it.
        const bool freezes = !std::string_view(kind).starts_with(R"("SocketJoint")");
        // The prefix compared above includes the closing quote, so it matches `"SocketJoint"` but
        // not `"SocketJointMultiple"`. The multiple socket is thus expected to freeze the body
        // like the two without a joint.
        EXPECT_EQ(body.IsKinematic(), freezes);
        EXPECT_TRUE(body.DetectsCollisions());

        socket.ForceUnattach(item, false);
        Hand().Grab(&pickup, true);
        RunFrames(2);
        EXPECT_EQ(pickup.Holding(), PickupHolding::InHand);
        EXPECT_TRUE(body.IsKinematic() && !body.DetectsCollisions());
        Hand().Drop();
        EXPECT_FALSE(pickup.Arbiter().IsClaimed()) << "neither the socket's freeze nor its lock outlasts it";
        // Socket and hand both changed this body, so both must have undone their part. Left
        // kinematic it would hang in the air, and without collisions it would fall through the
        // floor.
        EXPECT_FALSE(body.IsKinematic());
        EXPECT_TRUE(body.DetectsCollisions());
        RunSeconds(1.5f);
        EXPECT_NEAR(item.Owner().Position().y, 0.1f, 0.01f);
        item.Owner().SetActive(false);
    }
}

TEST_F(Sockets, AlignByTheItemsAnchorAndFollow) {
    SocketBase& socket = SocketOf(R"("Socket": {"side": "Left", "zAxis": false})");
    auto& item = Make<Socketable>(R"({"prefab": "prefabs/item", "position": [0, 1, 2],
        "components": {"Socketable": {"socketAttachPoint": "Top", "sideOffset": [0.1, 0, 0], "changeParentWhenAttach": false}},
        "children": {"Top": {"position": [0, 0.3, 0]}}})");
    socket.ForceAttach(item);
    // The item's Top, 0.3 above its centre, goes to the socket at (3, 1, 0), so y is 1 - 0.3 =
    // 0.7, and the side offset makes x 3.1. With `zAxis` off, z stays at the item's own 2. The
    // place is right at once, with no frame run; the later move shows it following without being a
    // child.
    EXPECT_TRUE(Near(item.Owner().Position(), {3.1f, 0.7f, 2}));
    socket.Owner().SetPosition({4, 2, 0});
    RunFrames(3);
    EXPECT_TRUE(Near(item.Owner().Position(), {4.1f, 1.7f, 2}));
}

TEST_F(Sockets, LetGoOfWhatBreaks) {
    struct Fragile final : Component, IDisableObject {};
    SocketBase& socket = SocketOf(Kinds[0]);
    Socketable& item = Loose();
    const Fragile& fragile = item.Owner().AddComponent<Fragile>();
    socket.ForceAttach(item);
    // Raises the event by itself, with nothing really disabled: the socket must let go on the
    // announcement, within the call.
    fragile.OnBeginDisable();
    EXPECT_FALSE(socket.IsAttached());
}

TEST_F(Sockets, AJointBreaksOnlyUnderAPullInItsDirection) {
    // Against a break force of 400, the first pull is strong enough and points the right way. The
    // second is too weak, and the third is strong but at right angles to the first, so its
    // direction falls short of the `breakDot` of 0.5.
    for (const auto& [pull, breaks] : {std::pair(Vec3(0, 0, 500), true), {{0, 0, 300}, false}, {{500, 0, 0}, false}}) {
        SocketBase& socket = SocketOf(R"("SocketJoint": {"breakDot": 0.5})");
        Socketable& item = Loose(R"("Socketable": {"breakForce": 400})");
        socket.ForceAttach(item);
        RunFrames(4);
        ASSERT_TRUE(socket.GetComponent<Joint>());
        for (int step = 0; step < 5; ++step) {
            item.GetPickup()->Body()->AddForce(pull);
            // A force lasts for one physics step, and forces added before the same step sum up.
            // Waiting for the step count to move on gives each step a single pull; two of 300 at
            // once would make 600 and break the joint.
            const int before = Time::FixedStepCount();
            while (Time::FixedStepCount() == before) RunFrames();
        }
        EXPECT_EQ(!socket.IsAttached(), breaks) << fmt::format("{}", pull);
        item.Owner().SetActive(false);
    }
}

TEST_F(Sockets, AJointSocketIsChoosyAndLeavesNoJointFromABrokenGlide) {
    SocketBase& socket =
        SocketOf(R"("SocketJoint": {"addForceOnUnattach": true, "forceDirectionType": "Back", "force": 2})");
    Socketable& item = Loose(R"("Socketable": {"attachOnlyFromGrab": true})");
    socket.ForceAttachSmooth(item);
    EXPECT_FALSE(socket.IsAttached());
    Hand().Grab(item.GetPickup(), true);
    Hand().Drop();
    socket.ForceAttachSmooth(item);
    EXPECT_TRUE(socket.IsAttached());

    RunFrames(2);
    // Comes two frames into the glide, before the item has arrived. The glide must stop for good,
    // or it would go on to make a joint for an item that has left. The push of 2 on 1 kg gives the
    // -2 along z.
    socket.ForceUnattach();
    RunFrames(4);
    EXPECT_FALSE(socket.GetComponent<Joint>());
    EXPECT_NEAR(item.GetPickup()->Body()->Velocity().z, -2, 0.01f);
}

TEST_F(Sockets, ARackFillsItsFirstFreePlace) {
    SocketBase& rack =
        SocketOf(R"("SocketJointMultiple": {"attachPoints": ["A", "B"]})", R"("A": {}, "B": {"position": [1, 0, 0]})");
    Socketable &first = Loose(), &second = Loose(), &third = Loose();
    rack.ForceAttach(first);
    rack.ForceAttachSmooth(second);
    // The second item has its place from the start of its glide, not from arrival, so the rack is
    // already full for the third. Once the first leaves A, the third goes there and B keeps the
    // second.
    rack.ForceAttachSmooth(third);
    EXPECT_FALSE(third.IsAttached());
    RunSeconds(0.5f);
    rack.ForceUnattach(first);
    rack.ForceAttach(third);
    RunFrames(3);
    EXPECT_TRUE(Near(second.Owner().Position(), {4, 1, 0}));
    EXPECT_TRUE(Near(third.Owner().Position(), {3, 1, 0}));
}

TEST_F(Sockets, OneCanCloseAndEmptyAnother) {
    SocketBase& socket = SocketOf(
        R"("SocketJoint": {}, "SocketAttachBlocker": {"blockSockets": ["Other"]},
        "SocketUnattachOtherOnAttach": {"otherSocketables": ["Other"]})",
        R"("Other": {"position": [2, 0, 0], "components": {"RigidBody": {"kinematic": true}, "SocketJoint": {}}})");
    SocketBase& other = *socket.Owner().Find("Other")->GetComponent<SocketBase>();
    Socketable& pushedOut = Loose();
    other.ForceAttach(pushedOut);
    RunFrames(3);
    socket.ForceAttach(Loose());
    RunFrames(2);
    // The other socket must be both closed and empty: closing it alone would leave its item
    // inside.
    EXPECT_FALSE(other.CanAttach() || other.IsAttached());
    EXPECT_LT(pushedOut.GetPickup()->Body()->Velocity().x, -1.9f);
    socket.ForceUnattach();
    EXPECT_TRUE(other.CanAttach());
}

TEST_F(Sockets, APlugIsTakenFromAHandThatPullsTooFarAndItsCableHoldsItWithinReach) {
    Pickup& plug = Make<Pickup>(R"({"children": {
        "Plug": {"prefab": "prefabs/item", "position": [0, 1, 0],
                 "components": {"PlugLimitter": {"centerPoint": "..", "limitDistance": 0.95}}},
        "Cable": {"components": {"Rope": {"spawnPoints": [[0, 0, 0], [0, 0.5, 0], [0, 1, 0]],
                                          "ropePreProcessors": ["../Plug:PlugLimitter"]}}}}})");
    Hand().Grab(&plug, true);
    RunFrames(2);
    EXPECT_TRUE(Hand().IsGrabbed());
    // A little beyond reach, it stays in the fist.
    const Pose inHand = plug.Owner().LocalPose();
    Hand().Owner().SetPosition({0, 1.03f, 0});
    RunFrames();
    EXPECT_TRUE(Hand().IsGrabbed());
    EXPECT_TRUE(Near(plug.Owner().LocalPose().position, inHand.position));
    // The plug's reach is 0.95 m, yet the hand keeps it at 1 m and at 1.03 m; at 1.1 m it is taken
    // away. Without this slack, a hand at the very edge would keep losing the plug.
    Hand().Owner().SetPosition({0, 1.1f, 0});
    RunFrames();
    EXPECT_FALSE(Hand().IsGrabbed());
    plug.Owner().SetPosition({0.8f, 0.6f, 0});
    RunFrames();
    // The plug was put 1 m from the centre, since 0.64 + 0.36 = 1, and is drawn straight in to
    // 0.95 m, to about (0.76, 0.57, 0).
    EXPECT_NEAR(Length(plug.Owner().Position()), 0.95f, 0.01f);
    EXPECT_TRUE(Near(Normalized(plug.Owner().Position()), Normalized(Vec3(0.8f, 0.6f, 0)), 0.01f));
}

TEST_F(Sockets, APreviewOutlinesAFreeSocketForAFittingItemInTheHand) {
    struct Case {
        std::string_view preview;
        bool outlined;
    };
    // The grab is by the right hand, so the setting for the left one changes nothing. The extra
    // text begins with a comma because it is pasted in after the preview's last property.
    for (const auto& [preview, outlined] : {Case{"", true}, Case{R"(, "disableOnLeftHandGrab": true)", true},
                                            Case{R"(, "disableOnRightHandGrab": true)", false}}) {
        SCOPED_TRACE(preview);
        SocketBase& socket = SocketOf(
            fmt::format(R"("Socket": {{}}, "SocketPreview": {{"outline": "Outline", "fill": "Fill"{}}})", preview),
            R"("Outline": {}, "Fill": {})");
        const SceneObject& outline = *socket.Owner().Find("Outline");
        Socketable& item = Loose();
        RunFrames(1);

        Hand().Grab(item.GetPickup(), true);
        EXPECT_EQ(outline.IsActiveSelf(), outlined);
        Hand().Drop();
        EXPECT_FALSE(outline.IsActiveSelf());

        // Nor while the socket is taken.
        Socketable& other = Loose();
        socket.ForceAttach(other);
        RunFrames(2);
        Hand().Grab(item.GetPickup(), true);
        RunFrames(2);
        EXPECT_FALSE(outline.IsActiveSelf());
        Hand().Drop();
        socket.Owner().SetActive(false);
        item.Owner().SetActive(false);
        other.Owner().SetActive(false);
    }
}

}  // namespace fernwick::test
