/*
 * Takes a tube into a wall socket in two ways, by the player's Grab presses and by a direct attach
 * in code. The fixture spawns the socket as a member, so it stands ready before a test body places
 * its tube. A fitted tube gains an external usable that it lacked on the floor, and a crushed one,
 * once detached, refuses the socket and soon goes inactive.
 */
#include "game/grab/sockets/SocketBase.h"
#include "game/player/items/sockets/ToiletTubeItem.h"
#include "play/player/HandTest.h"

namespace fernwick::test {
namespace {

class Pipe : public HandTest {
protected:
    SceneObject& PlaceTube(Vec3 at, bool crushed) {
        // fmt fills in the single `{}` with true or false, and the doubled braces come out as the
        // JSON's own single ones.
        return Place("kitchen#cola", at,
                     fmt::format(R"("PickupItem": null,
            "Socketable": {{"pickup": ".", "category": "ToiletTube"}}, "Pickup": {{"socketable": "."}},
            "ToiletTubeItem": {{"socketable": ".", "crushed": {}}},
            "PickupTypesSelection": {{"pickups": ["Mop"]}}, "ExternalToolUsable": {{"tools": "."}})",
                                 crushed));
    }

    SocketBase& socket = *Spawn(R"({"layer": "Sockets", "position": [7, 1.6, -10.5], "components": {
        "SphereCollider": {"radius": 0.2, "isTrigger": true}, "Socket": {"category": "ToiletTube"},
        "SocketItem": {"socketAdapter": ".", "socketHoverable": "."}, "SocketHoverable": {"socketAdapter": "."},
        "SocketPlaceableAdapter": {"socket": ".", "lockedAfterPlacing": true}}})")
                              .GetComponent<SocketBase>();
};
INSTANTIATE_TEST_SUITE_P(, Pipe, testing::Values(InputMode::Touch));

TEST_P(Pipe, OnceFittedItTakesAToolAndNoLongerTheHand) {
    SceneObject& tube = PlaceTube(AtTheFeet, false);
    EXPECT_EQ(tube.GetComponent<IItem>()->ExternalUsable(), nullptr);
    Take(tube);
    player.LookAt(BeforeTheEyes);
    player.Press(Verb::Grab);
    player.Wait(0.4f);
    player.Press(Verb::Grab);
    player.Wait(0.4f);

    EXPECT_TRUE(socket.IsAttached());
    EXPECT_EQ(Held(), nullptr);
    EXPECT_NE(tube.GetComponent<IItem>()->ExternalUsable(), nullptr);
}

TEST_P(Pipe, ACrushedOneNeverFitsAgainAndBurstsWhereItFalls) {
    SceneObject& tube = PlaceTube(BeforeTheEyes, true);
    Socketable& socketable = *tube.GetComponent<Socketable>();
    socket.ForceAttach(socketable);
    player.Wait(0.4f);
    // Being crushed does not finish the tube while the socket holds it, so the burst below comes
    // from the detaching.
    ASSERT_TRUE(tube.IsActive());

    socket.ForceUnattach(socketable);
    EXPECT_FALSE(socketable.IsAttachable());
    EXPECT_TRUE(player.WaitUntil([&] { return !tube.IsActive(); }, 2));
}

}  // namespace
}  // namespace fernwick::test
