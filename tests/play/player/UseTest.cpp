/*
 * Follows the Use button from press to effect in both input modes: it runs a held tool, fetches
 * the one a target asks for, or starts a dance, and the last tests turn to the floor's sign, a
 * world button and the pulsing of the screen's buttons. A stub tool shows through a flag whether
 * it is running, while the rest is read from the scene. Many checks depend on how long the button
 * has been down, so the waits belong to what is tested.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Image.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/player/input/touch/CustomButton.h"
#include "game/player/items/tools/ToolPickupService.h"
#include "game/player/world/WorldButton.h"
#include "game/player/zones/DanceFloorZoneInteraction.h"
#include "play/player/HandTest.h"

namespace fernwick::test {
namespace {

// Keeps the latest of begin and stop in a flag that tests can read. The placement JSON attaches it
// by name and gives it no settings.
struct TestTool final : Component, IUsable {
    static void Describe(Schema<TestTool>& schema);
    Asset<Sprite> UseSprite() const override { return nullptr; }
    void BeginUse() override { running = true; }
    void StopUse() override { running = false; }

    bool running = false;
};
void TestTool::Describe(Schema<TestTool>& schema) { schema.NoSettings(); }

class Use : public HandTest {
protected:
    static bool IsButtonLit() {
        return Player::Find("Controls/Buttons/Use").GetComponent<CustomButton>()->Interactable();
    }
    static bool IsDancing() {
        // The layer is found by counting from the end, so adding one after it would change what
        // this reads.
        Animator& hands = *Player::Find("HandRig/Hands").GetComponent<Animator>();
        return hands.NextState(hands.LayerCount() - 1).hash == NameHash("Action");
    }
};
PLAY_BOTH_WAYS(Use);

TEST_P(Use, RunsTheHeldItemUntilTheReleaseOrADrop) {
    SceneObject& item = Place("kitchen#cola", AtTheFeet, R"("TestTool": {})");
    const TestTool& tool = *item.GetComponent<TestTool>();
    EXPECT_FALSE(IsButtonLit());
    Take(item);
    EXPECT_TRUE(IsButtonLit());
    player.LookAt(BeforeTheEyes);

    player.Hold(Verb::Use);
    EXPECT_TRUE(tool.running);
    player.Release(Verb::Use);
    EXPECT_FALSE(tool.running);

    player.Hold(Verb::Use);
    player.Press(Verb::Grab);
    // Use is still down here, so it is the drop that has to stop the tool.
    EXPECT_FALSE(tool.running);
    EXPECT_FALSE(IsButtonLit());
}

TEST_P(Use, ATargetSwapsInItsToolAndRunsItOnlyWhileTheButtonIsDown) {
    // Of a kind that the club's pool holds none of, so that the spare is the one it hands out.
    SceneObject& spare =
        Place("kitchen#cola", {8, 0, -12}, R"("TestTool": {}, "PickupPoolingItem": {"itemType": "BilliardBall"})");
    // Puts the spare into the pool, from which the target's first Use press has to bring it.
    Get<PickupPooling>().Release(*spare.GetComponent<PickupPoolingItem>());
    // Fills the hand, so that the fetched tool has to replace something.
    Take(Place("kitchen#cola", AtTheFeet));
    Face(R"("GameObjectItem": {}, "PickupTypesSelection": {"pickups": ["BilliardBall"]},
            "ExternalToolUsable": {"tools": ".", "toolUseDelayAfterGrab": 0.3})");
    const TestTool& tool = *spare.GetComponent<TestTool>();

    player.Press(Verb::Use);
    ASSERT_EQ(Held(), &spare);
    player.Wait(0.6f);
    // The button was let go before the 0.3 s delay ran out, so the tool arrives but does not
    // start, even after 0.6 s.
    EXPECT_FALSE(tool.running);

    player.Hold(Verb::Use);
    EXPECT_TRUE(tool.running) << "it is in the hand already, so there is no delay";
    player.Release(Verb::Use);
    EXPECT_FALSE(tool.running);

    Get<ToolPickupService>().Release(*spare.GetComponent<PickupPoolingItem>());
    EXPECT_EQ(Held(), nullptr);
    // With the hand empty again the delay applies once more: not running at first, then running
    // within 0.4 s, which is the 0.3 s and a little to spare.
    player.Hold(Verb::Use);
    EXPECT_FALSE(tool.running);
    EXPECT_TRUE(player.WaitUntil([&] { return tool.running; }, 0.4f));
}

TEST_P(Use, DancesOnTheDanceFloorWithEmptyHands) {
    Take(Place("kitchen#cola", AtTheFeet));
    const Image& icon = *Player::Find("Controls/Buttons/Use/Icon").GetComponent<Image>();
    const Asset<Sprite> usual = icon.GetSprite();
    // Leaves Use held down, so that the dance has to end for another reason. `expectNoDance`
    // releases it, and the two must be called in turn.
    const auto startDancing = [&] {
        player.PlaceAt({0, 0, 0});
        player.Wait(0.2f);
        player.Hold(Verb::Use);
        player.Wait(0.4f);
        EXPECT_TRUE(IsDancing());
    };
    const auto expectNoDance = [&] {
        player.Wait(0.4f);
        EXPECT_FALSE(IsDancing());
        EXPECT_FALSE(IsButtonLit());
        player.Release(Verb::Use);
    };

    startDancing();
    // The cola taken at the start has left the hand for the dance.
    EXPECT_EQ(Held(), nullptr);
    EXPECT_NE(icon.GetSprite(), usual);
    // Off the floor, looking up where nothing is to be used: a stain at the feet would light the button for itself.
    player.PlaceAt({0, 0, -6});
    player.LookAt(Vec3(0, 4.5f, -3));
    expectNoDance();

    // This time the player stays on the floor and the zone itself is switched off under him.
    startDancing();
    // The floor's, not the stage's, which waves.
    Player::Find("DanceFloor").GetComponent<DanceFloorZoneInteraction>()->SetEnabled(false);
    expectNoDance();
}

TEST_P(Use, TheDanceFloorsSignLiesThereWhileThePlayerStandsOnTheFloor) {
    const SceneObject& sign = Player::Find("DanceFloor/Sign");
    player.PlaceAt({0, 0, -5});
    // Until the floor has spread from its middle.
    player.Wait(6.5f);
    EXPECT_FALSE(sign.IsActive());

    // The floor's edge lies between this point and the one at z = -4.5, where the sign must go
    // away again.
    ASSERT_TRUE(player.WalkTo(Vec3(0, 0, -2.6f)));
    EXPECT_TRUE(player.WaitUntil([&] { return sign.IsActive(); }, 0.5f));
    player.LookAt(sign.Position());
    player.TakePicture("dance_floor_sign");

    ASSERT_TRUE(player.WalkTo(Vec3(0, 0, -4.5f)));
    EXPECT_TRUE(player.WaitUntil([&] { return !sign.IsActive(); }, 0.5f));
}

TEST_P(Use, AWorldButtonShowsItsLabelAndIsPressedWithAFullHand) {
    Take(Place("kitchen#cola", AtTheFeet));
    SceneObject& object = Spawn(R"({"layer": "WorldButtons", "position": [7, 1.6, -10.5], "children": {"Label": {}},
        "components": {"BoxCollider": {"size": 0.2}, "GameObjectItem": {},
                       "WorldButton": {"canvas": "Label", "pressSound": "sounds/fixtures#bell"}}})");
    WorldButton& button = *object.GetComponent<WorldButton>();
    int presses = 0;
    button.OnPress.Add([&] { ++presses; });
    EXPECT_FALSE(object.Find("Label")->IsActive());

    player.LookAt(object);
    player.Press(Verb::Grab);
    EXPECT_TRUE(object.Find("Label")->IsActive());
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(Audio::Playing(AudioEventId::Of("sounds/fixtures#bell")).empty());

    // The player still looks at the disabled button. The press must neither count nor turn into a
    // drop of the cola.
    button.SetEnabled(false);
    player.Press(Verb::Grab);
    EXPECT_EQ(presses, 1);
    EXPECT_NE(Held(), nullptr);
    player.Turn({40, 0});
    EXPECT_FALSE(object.Find("Label")->IsActive());
}

TEST_P(Use, ButtonsPulseAtWhatIsWorthAPress) {
    // Lets the button settle for 0.6 s, then compares its scale at two moments 0.15 s apart. The
    // comparison is exact, so the slightest change counts as a pulse.
    const auto pulses = [&](std::string_view name) {
        const SceneObject& button = Player::Find(name);
        player.Wait(0.6f);
        const float before = button.LocalScale().x;
        player.Wait(0.15f);
        return button.LocalScale().x != before;
    };
    SceneObject& can = Place("kitchen#cola", AtTheFeet);
    SceneObject& other = Place("kitchen#cola", AtTheFeet + Vec3(0.4f, 0, 0));
    player.LookAt(can);
    EXPECT_TRUE(pulses("Controls/Buttons/Grab"));
    Take(can);
    player.LookAt(other);
    // With one can in the hand, a second is not worth a press, whereas the world button below is.
    EXPECT_FALSE(pulses("Controls/Buttons/Grab"));
    Face(R"("GameObjectItem": {}, "WorldButton": {})");
    EXPECT_TRUE(pulses("Controls/Buttons/Grab"));

    EXPECT_FALSE(pulses("Controls/Buttons/Use"));
    player.PlaceAt({0, 0, 0});
    EXPECT_TRUE(pulses("Controls/Buttons/Use"));
}

}  // namespace
}  // namespace fernwick::test
