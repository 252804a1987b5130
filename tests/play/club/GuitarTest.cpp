#include "engine/audio/Audio.h"
#include "game/grab/reporters/ItemUseReporter.h"
#include "game/player/adapters/GuitarAdapter.h"
#include "game/player/adapters/GuitarUseReporter.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The band's guitar, leaning on its amp on the stage, taken up there and played before it.
class Guitars : public BothWaysTest {
protected:
    void SetUp() override {
        BothWaysTest::SetUp();
        guitar = &Player::Find("Props/Hall/Guitar1");
        adapter = guitar->GetComponent<GuitarAdapter>();
        guitar->GetComponent<GuitarUseReporter>()->OnUsed.Add([this](ItemUseReporter&) { ++plays; });
    }

    void TakeTheGuitar() {
        // From its east, out of the reach of the microphone's question.
        player.PlaceAt({2.2f, 0.4f, 6.2f}, 307);
        player.Wait(0.2f);
        player.LookAt(*guitar);
        player.Wait(0.2f);
        player.TakePicture("gadgets_guitar_on_the_stage");
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        ASSERT_TRUE(held && &held->Owner() == guitar);
        // Down before the stage: up on it, use waves at the hall whatever the hand holds.
        player.PlaceAt({1.3f, 0, 3.4f}, 180);
        player.Wait(0.2f);
    }

    void DropIt() {
        player.LookAt(player.Position() + Vec3(0, -0.2f, 1.5f));
        player.Press(Verb::Grab);
        player.Wait(0.3f);
    }

    static bool IsStrumHeard() { return !Audio::Playing(AudioEventId::Of("sounds/gadgets#guitar_strum")).empty(); }

    SceneObject* guitar = nullptr;
    Ref<GuitarAdapter> adapter;
    int plays = 0;
};
PLAY_BOTH_WAYS(Guitars);

TEST_P(Guitars, UseHeldStrumsItAndEachStrumIsOnePlay) {
    TakeTheGuitar();
    player.Hold(Verb::Use);
    player.Wait(0.6f);
    EXPECT_TRUE(adapter->IsStrumming());
    EXPECT_TRUE(IsStrumHeard());
    player.TakePicture("gadgets_guitar_strummed");
    EXPECT_EQ(plays, 0) << "a play counts once it ends";
    player.Release(Verb::Use);
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(adapter->IsStrumming());
    player.Wait(0.6f);
    EXPECT_FALSE(IsStrumHeard());

    player.Press(Verb::Use);
    player.Wait(0.1f);
    EXPECT_EQ(plays, 2);
}

// Letting go of a guitar that was not being played is no play of it; one let go mid-strum is.
TEST_P(Guitars, ADropCountsOnlyWhileStrumming) {
    TakeTheGuitar();
    DropIt();
    EXPECT_FALSE(Get<IHeldItemProvider>().HeldItem());
    EXPECT_EQ(plays, 0);

    player.LookAt(*guitar);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    ASSERT_TRUE(Get<IHeldItemProvider>().HeldItem());
    // Looking up, out over the hall, from the floor where it lay: Use at a stain there would go to the stain.
    player.LookAt(player.EyePosition() + Vec3(0, 0, -3));
    player.Hold(Verb::Use);
    player.Wait(0.3f);
    DropIt();
    EXPECT_FALSE(adapter->IsStrumming());
    EXPECT_EQ(plays, 1);
    player.Release(Verb::Use);
    EXPECT_EQ(plays, 1) << "the button coming up after the drop is no second play";
}

}  // namespace
}  // namespace fernwick::test
