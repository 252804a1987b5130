/*
 * Plays through the places that hold things and the controls that move, using a simulated player
 * who stands somewhere, looks at a target, presses and then waits. The look must come before the
 * press, since it decides what the press acts on. Grab takes with an empty hand and puts away or
 * lets go with a full one, so what a press does depends on the presses before it. The outcome is
 * read from the sockets, the hands' grabber, the activators, the markers and the sounds, often
 * within a time limit.
 */
#include "engine/audio/Audio.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "game/grab/activators/ArticulateActivator.h"
#include "game/grab/buttons/ButtonRayUI.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/view/Vignette.h"
#include "game/player/trigger/PickupTriggerPresser.h"
#include "game/props/breakables/Breakable.h"
#include "play/support/PlayTest.h"
#include "support/Near.h"

namespace fernwick::test {

class SocketsAndSwitches : public PlayTest {
protected:
    // Asks about this moment alone: a sound that has already ended counts as not heard, so a short
    // one has to be asked for soon after its cause.
    static bool IsHeard(std::string_view sound) { return !Audio::Playing(AudioEventId::Of(sound)).empty(); }
    static bool IsShown(std::string_view name) { return Player::Find(name).IsActive(); }

    // Checks nothing itself, so a caller that needs the item in the hand must assert it. With
    // something already held, the same steps try to put it where the player looks.
    void Take(std::string_view name) {
        player.LookAt(name);
        player.Press(Verb::Grab);
        player.Wait(0.4f);
    }
};

TEST_F(SocketsAndSwitches, ACoasterPreviewsAndSeatsAGlass) {
    player.PlaceAt({6, 0, -1.9f}, 90);
    player.Wait(0.5f);
    const SceneObject& pint = Player::Find("Coasters/HousePint");
    const SocketBase& home = *Player::Find("Coaster1").GetComponent<SocketBase>();
    const SocketBase& other = *Player::Find("Coaster2").GetComponent<SocketBase>();
    EXPECT_TRUE(home.IsAttached());
    EXPECT_FALSE(IsShown("Coaster2/Outline"));

    const Pickup& glass = *pint.GetComponent<Pickup>();
    const RigidBody& body = *glass.GetRigidbody();
    EXPECT_EQ(glass.Holding(), PickupHolding::InSocket);
    EXPECT_TRUE(body.IsKinematic());

    // The look goes to the coaster, not to the glass on it: grabbing a filled socket with an empty
    // hand takes out what it holds.
    Take("Coaster1");
    ASSERT_EQ(Get<HandsGrabber>().GrabbedPickup(), &glass);
    EXPECT_EQ(glass.Holding(), PickupHolding::InHand) << "the coaster's freeze ends as the hand takes it";
    EXPECT_FALSE(home.IsAttached());
    // The preview has two stages: a free coaster is outlined as soon as a fitting glass is in the
    // hand, and filled in only while the player looks at it.
    EXPECT_TRUE(IsShown("Coaster2/Outline"));
    EXPECT_FALSE(IsShown("Coaster2/Fill"));

    player.LookAt("Coaster2");
    player.Wait(0.1f);
    EXPECT_TRUE(IsShown("Coaster2/Fill"));
    EXPECT_FALSE(IsShown("Coaster1/Fill"));
    player.TakePicture("coaster_preview");

    player.Press(Verb::Grab);
    // Asked before the second's wait below, by the end of which the sound may be over.
    EXPECT_TRUE(IsHeard("sounds/fixtures#socket_in"));
    player.Wait(1);
    EXPECT_TRUE(other.IsAttached());
    EXPECT_FALSE(Get<HandsGrabber>().IsGrabbed());
    EXPECT_TRUE(Near(pint.Position(), other.AttachPoint().Position()));
    EXPECT_FALSE(IsShown("Coaster2/Fill") || IsShown("Coaster2/Outline") || IsShown("Coaster1/Outline"));
    EXPECT_EQ(glass.Holding(), PickupHolding::InSocket);
    EXPECT_TRUE(body.IsKinematic() && body.DetectsCollisions()) << "it stands still on the coaster, and solid";
    player.TakePicture("coaster_seated");

    // Taken again and let go of over the floor, it falls with nothing left of the hand's or the coaster's hold, and
    // breaks where it lands.
    Take("Coaster2");
    ASSERT_EQ(Get<HandsGrabber>().GrabbedPickup(), &glass);
    // A spot on the floor two metres ahead, so that this press finds no socket and lets the glass
    // go.
    player.LookAt({8, 0, -1.9f});
    player.Press(Verb::Grab);
    player.Wait(0.1f);
    EXPECT_FALSE(Get<HandsGrabber>().IsGrabbed());
    EXPECT_FALSE(glass.Arbiter().IsHeld());
    EXPECT_TRUE(!body.IsKinematic() && body.DetectsCollisions());
    // A tenth of a second of free fall at 9.8 m/s² gives about 1 m/s, so half of that tells a fall
    // from a glass still held or resting.
    EXPECT_LT(body.Velocity().y, -0.5f) << "it falls";
    EXPECT_TRUE(player.WaitUntil([&] { return pint.GetComponent<Breakable>()->IsBreaked(); }, 1.5f));
    player.Wait(0.5f);
    player.TakePicture("coaster_glass_dropped");
}

TEST_F(SocketsAndSwitches, ACoasterRefusesABottle) {
    player.PlaceAt({6, 0, -2.8f}, 90);
    player.Wait(0.5f);
    Take("Hall/Beer1");
    ASSERT_TRUE(Get<HandsGrabber>().IsGrabbed());
    EXPECT_FALSE(IsShown("Coaster2/Outline"));
    // The hand is full here, so this is the attempt to seat the bottle. Only the coaster is
    // checked afterwards, not where the bottle ended up.
    Take("Coaster2");
    EXPECT_FALSE(Player::Find("Coaster2").GetComponent<SocketBase>()->IsAttached());
}

TEST_F(SocketsAndSwitches, TheGlassRackFillsItsFirstFreeCell) {
    player.PlaceAt({6.3f, 0, -0.75f}, 80);
    player.Wait(0.5f);
    const SocketBase& rack = *Player::Find("Coasters/GlassRack").GetComponent<SocketBase>();
    const auto cell = [](std::string_view name) { return Player::Find(name).Position(); };
    // Carries one glass from the counter into the rack, and must start with an empty hand. A
    // failed ASSERT leaves only this lambda: the test itself goes on.
    const auto put = [&](std::string_view glass) {
        Take(glass);
        ASSERT_TRUE(Get<HandsGrabber>().IsGrabbed()) << glass;
        // The marker round the rack asks for a glass only while the rack is empty.
        EXPECT_EQ(IsShown("Coasters/GlassRack/Outline"), rack.SocketablesCount() == 0) << glass;
        player.LookAt("Coasters/GlassRack");
        player.Wait(0.1f);
        EXPECT_TRUE(IsShown("Coasters/GlassRack/Fill"));
        player.Press(Verb::Grab);
        player.Wait(1);
        EXPECT_FALSE(Get<HandsGrabber>().IsGrabbed()) << glass;
    };
    SceneObject& pint = Player::Find("Hall/Pint2");
    SceneObject& cocktail = Player::Find("Hall/Cocktail1");
    SceneObject& tumbler = Player::Find("Hall/Tumbler1");
    // The night leaves the bar's glasses out in the hall; these three are brought back to the counter first.
    const Vec3 counter[] = {{7.18f, 1.08f, -1.34f}, {7.24f, 1.08f, -1.01f}, {7.2f, 1.08f, -0.07f}};
    // Glasses and places pair up by order, so the pint goes to z -1.34, the cocktail to -1.01 and
    // the tumbler to -0.07.
    for (int i = 0; SceneObject * glass : {&pint, &cocktail, &tumbler})
        glass->GetComponent<RigidBody>()->Teleport({counter[i++], Quat()});
    player.Wait(0.5f);

    // The first call meets an empty rack and expects its outline; the second meets one glass and
    // expects none.
    put("Hall/Pint2");
    put("Hall/Cocktail1");
    EXPECT_EQ(rack.SocketablesCount(), 2);
    EXPECT_TRUE(Near(pint.Position(), cell("Coasters/GlassRack/Cell1"), 0.01f));
    EXPECT_TRUE(Near(cocktail.Position(), cell("Coasters/GlassRack/Cell2"), 0.01f));
    player.TakePicture("glass_rack_two");

    // Empty-handed, the look at the rack takes out the glass that went in first; put back, it takes its own cell again
    // before the free ones after it, and the next glass goes on to the third.
    Take("Coasters/GlassRack");
    ASSERT_EQ(Get<HandsGrabber>().GrabbedPickup(), pint.GetComponent<Pickup>());
    EXPECT_EQ(rack.SocketablesCount(), 1);
    // Written out instead of calling put(), which begins with a Take and would press Grab once too
    // often with the pint already in the hand.
    player.LookAt("Coasters/GlassRack");
    player.Press(Verb::Grab);
    player.Wait(1);
    put("Hall/Tumbler1");
    EXPECT_EQ(rack.SocketablesCount(), 3);
    EXPECT_TRUE(Near(pint.Position(), cell("Coasters/GlassRack/Cell1"), 0.01f));
    EXPECT_TRUE(Near(cocktail.Position(), cell("Coasters/GlassRack/Cell2"), 0.01f));
    EXPECT_TRUE(Near(tumbler.Position(), cell("Coasters/GlassRack/Cell3"), 0.01f));
    player.TakePicture("glass_rack_refilled");
}

TEST_F(SocketsAndSwitches, AnItemBelowTheFloorComesBack) {
    player.PlaceAt({6, 0, -1.9f}, 90);
    player.Wait(0.5f);
    SceneObject& bottle = Player::Find("Hall/Beer1");
    SceneObject& pint = Player::Find("Coasters/HousePint");
    const Vec3 start = bottle.Position();
    const Ref<SocketBase> home = Player::Find("Coaster1").GetComponent<SocketBase>();
    // Freed first, so that the home coaster's being attached at the end can only come from a new
    // seating, not from the one the scene began with.
    home->ForceUnattach();
    bottle.SetPosition({5, -1.5f, -3});
    pint.SetPosition({4, -1.5f, -3});

    // Both must hold at the same moment: the bottle within 5 cm of where it started and the glass
    // back on its coaster.
    EXPECT_TRUE(player.WaitUntil([&] { return Distance(bottle.Position(), start) < 0.05f && home->IsAttached(); }, 2));
}

TEST_F(SocketsAndSwitches, TheBarmansShakerGoesHomeOnceItHasBeenLeftLying) {
    player.PlaceAt({6.3f, 0, -2.6f}, 90);
    player.Wait(0.5f);
    const SceneObject& shaker = Player::Find("Hall/Shaker1");
    const Vec3 start = shaker.Position();
    Take("Hall/Shaker1");
    ASSERT_EQ(Get<HandsGrabber>().GrabbedPickup(), shaker.GetComponent<Pickup>());
    // Turned about before letting go, so that the shaker drops away from the counter it came from.
    player.Turn({180, 0});
    player.Press(Verb::Grab);
    player.Wait(1);
    player.PlaceAt({-6, 0, -1}, 270);

    // Bounds the return from both sides: about 19 seconds after the drop the shaker must still lie
    // low, and by about 34 it must be home.
    player.Wait(18);
    EXPECT_LT(shaker.Position().y, 0.5f);
    EXPECT_TRUE(player.WaitUntil([&] { return Distance(shaker.Position(), start) < 0.05f; }, 15));
}

TEST_F(SocketsAndSwitches, TheHitButtonPullsATriggerAndClicksARayButton) {
    SceneObject& gadget = Spawn(R"({"prefab": "prefabs/props/kitchen#shaker", "position": [0, 0, 0],
        "components": {"PickupTriggerPresser": {"grip": "."}}})");
    // The button hangs at (0, 3, 1) and its ray starts at (0, 3, 0), a metre away, so the click
    // does not depend on where the player looks.
    SceneObject& screen = Spawn(R"({"position": [0, 3, 1], "layer": "WorldButtons", "components": {
            "BoxCollider": {"size": 0.2}, "ButtonRayUI": {}, "HandRayUI": {"rayOrigin": "Ray", "layerMask": "WorldButtons"}},
        "children": {"Ray": {"position": [0, 0, -1]}}})");
    // Gathers the events in one string, so that a single comparison checks their order and that
    // none came twice.
    std::string heard;
    gadget.GetComponent<PickupTriggerPresser>()->OnPress.Add([&] { heard += "down "; });
    gadget.GetComponent<PickupTriggerPresser>()->OnUnpress.Add([&] { heard += "up "; });
    screen.GetComponent<ButtonRayUI>()->OnClick.Add([&] { heard += "click "; });
    player.Wait(0.1f);
    player.Press(Verb::Hit);
    // Switched off so that the later hits cannot add another click.
    screen.SetActive(false);

    Get<HandsGrabber>().Grab(gadget.GetComponent<Pickup>(), true);
    player.Hold(Verb::Hit);
    // Dropped while the button is still down: between the drop and the release, the trigger must
    // come up exactly once.
    Get<HandsGrabber>().Drop();
    player.Release(Verb::Hit);
    EXPECT_EQ(heard, "click down up ");

    // Its handle gone, the trigger is nobody's to pull.
    Get<HandsGrabber>().Grab(gadget.GetComponent<Pickup>(), true);
    gadget.GetComponent<GripBase>()->Destroy();
    player.Wait(0.1f);
    player.Press(Verb::Hit);
    EXPECT_FALSE(Get<HandsGrabber>().IsGrabbed());
    EXPECT_EQ(heard, "click down up ");
}

TEST_F(SocketsAndSwitches, TheLeverSwitchesTheHouseLightsAtHalfTravel) {
    player.PlaceAt({8, 0, -6.6f}, 180);
    player.Wait(0.5f);
    const ArticulateActivator& lever = *Player::Find("HouseLightsLever/Handle").GetComponent<ArticulateActivator>();
    player.LookAt("HouseLightsLever/Pull");
    player.Wait(0.3f);
    player.TakePicture("lever_off");

    player.Press(Verb::Grab);
    int framesOnTheWay = 0;
    ASSERT_TRUE(player.WaitUntil([&] {
        // Compared at each poll on the way, so lights that switch early or late fail even if they
        // are right at the end.
        EXPECT_EQ(IsShown("HouseLights"), lever.Progress() >= 0.5f);
        ++framesOnTheWay;
        return lever.Progress() > 0.9f;
    }));
    // Makes sure the lever really travelled: had it jumped to its end, the comparison above would
    // have seen next to nothing of the way.
    EXPECT_GT(framesOnTheWay, 8);
    EXPECT_TRUE(IsHeard("sounds/fixtures#lever_on"));
    player.Wait(3);
    EXPECT_TRUE(IsShown("HouseLights"));
    EXPECT_FALSE(IsHeard("sounds/fixtures#ratchet_loop"));
    player.TakePicture("lever_on");
    player.LookAt(Vec3(0, 1, 0));
    player.TakePicture("house_lights");

    player.LookAt("HouseLightsLever/Push");
    player.Press(Verb::Grab);
    EXPECT_TRUE(player.WaitUntil([&] { return !IsShown("HouseLights"); }, 1));
    // Read as the lights go out: the way back is held to a lower mark than the 0.5 of the way
    // there.
    EXPECT_LT(lever.Progress(), 0.3f);
}

TEST_F(SocketsAndSwitches, TheButtonFiresConfettiAndSpringsBack) {
    player.PlaceAt({4.1f, 0, 2.7f});
    player.Wait(0.5f);
    const ArticulateActivator& button = *Player::Find("PartyButton/Cap").GetComponent<ArticulateActivator>();
    const ParticleSystem& confetti = *Player::Find("Confetti/East").GetComponent<ParticleSystem>();
    player.LookAt("PartyButton/Cap");

    // The second round shows that the button can be pressed again, and its first check that the
    // confetti of the first press has stopped by then.
    for (int press = 0; press < 2; ++press) {
        EXPECT_FALSE(confetti.IsEmitting());
        player.Press(Verb::Grab);
        ASSERT_TRUE(player.WaitUntil([&] { return button.CurrentState() && confetti.IsEmitting(); }, 0.3f));
        EXPECT_TRUE(IsHeard("sounds/fixtures#button_down"));
        player.Wait(0.8f);
        EXPECT_FALSE(button.CurrentState());
    }
    player.Turn({-8, 18});
    player.TakePicture("confetti");
}

// Each stands partly in its fixture's box, and a press takes it further in: the fixture must let it through.
TEST_F(SocketsAndSwitches, TheButtonsSetInTheirFixturesGoAllTheWayInAndComeBackSquare) {
    for (const std::string_view name : {"Board/Switch/CashOut", "Searchlight/Switch/Button"}) {
        SCOPED_TRACE(name);
        const SceneObject& button = Player::Find(name);
        const ArticulateActivator& control = *button.GetComponent<ArticulateActivator>();
        // A step back from the button against its Forward, which points into the fixture, and down
        // to the floor.
        player.PlaceAt(Flat(button.Position() - button.Forward()));
        player.LookAt(button);
        player.Wait(0.3f);

        player.Press(Verb::Grab);
        EXPECT_TRUE(player.WaitUntil([&] { return control.Progress() > 0.97f; }, 0.5f)) << control.Progress();
        EXPECT_TRUE(player.WaitUntil([&] { return !control.IsForcePressed() && control.Progress() < 0.01f; }, 2))
            << control.Progress();
        // Progress may be near zero while the button still moves a little, so it gets half a
        // second to come to rest before its pose is measured.
        player.Wait(0.5f);
        EXPECT_LT(Length(button.LocalPosition()), 0.001f) << "where it was put, square in its socket";
        // A dot product of 0.99999 allows a tilt of about a quarter of a degree.
        EXPECT_GT(Dot(button.Forward(), button.Parent()->Forward()), 0.99999f);
    }
}

TEST_F(SocketsAndSwitches, TheClubFadesIn) {
    Scenes::LoadNow("MainScene");
    // Looked up after the load, so that it is the cover of the scene just loaded.
    const Vignette& cover = Get<Vignette>();
    RunSeconds(0.1f);
    EXPECT_GT(cover.Visibility(), 0.5f);
    Player::TakePicture("fading_in");
    RunSeconds(0.5f);
    // By 0.6 seconds the cover must no longer be drawn at all, not merely be clear.
    EXPECT_FALSE(cover.GetComponent<Renderer>()->IsEnabled());
}

}  // namespace fernwick::test
