#include "engine/physics/Collider.h"
#include "game/messes/gloves/HandGlove.h"
#include "game/messes/hands/HandAffectable.h"
#include "play/support/Bar.h"
#include "play/support/Basins.h"
#include "play/support/Pipe.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The kitchen's gloves, with the player at the counter where they lie.
class KitchenGloves : public BothWaysTest {
protected:
    KitchenGloves() {
        player.Wait(0.3f);
        right = Player::Find("Kitchen/GloveRight").GetComponent<HandGlove>();
        left = Player::Find("Kitchen/GloveLeft").GetComponent<HandGlove>();
    }

    /// Takes the glove from the counter with the grab button.
    void Take(HandGlove& glove) { PutOn(player, glove); }
    /// The glove's bone and the hand's of that name are in one place.
    static bool Follows(const HandGlove& glove, std::string_view bone) {
        const SceneObject& own = *glove.Owner().Find(fmt::format("**/{}", bone));
        const SceneObject& hand = Player::Find(fmt::format("HandRig/Hands/**/{}", bone));
        return Distance(own.Position(), hand.Position()) < 0.001f && Dot(own.Rotation(), hand.Rotation()) > 0.9999f;
    }

    Ref<HandGlove> right;
    Ref<HandGlove> left;
};
PLAY_BOTH_WAYS(KitchenGloves);

TEST_P(KitchenGloves, TheRightGloveTakenIsWornAndBendsWithTheFingersUntilItsCuffIsPulledAndItFallsLoose) {
    Take(*right);
    ASSERT_TRUE(right->IsEquipped());
    EXPECT_EQ(Player::HeldType(), "") << "the hand let it go onto itself";
    EXPECT_EQ(right->Owner().Parent(), &Player::Find("HandRig/Hands"));
    player.LookAt(player.EyePosition() + Vec3(1, -0.2f, 0));
    player.Wait(0.5f);
    Player::TakePicture("plumbing-glove_on");
    EXPECT_TRUE(Follows(*right, "RightIndex2")) << "the fingers bend it";
    EXPECT_TRUE(Follows(*right, "RightHand"));
    player.LookAt(player.EyePosition() + Vec3(0.01f, 3, 0));
    player.Wait(0.1f);
    player.Press(Verb::Grab);
    player.Wait(0.1f);
    EXPECT_TRUE(right->IsSlapHeld()) << "an empty hand at nothing takes the cuff";
    ASSERT_TRUE(player.WaitUntil([&] { return !right->IsEquipped(); }, 1)) << "pulled along the line, it comes off";
    EXPECT_EQ(right->Owner().Parent(), nullptr);
    EXPECT_TRUE(right->Owner().Find("Colliders")->IsActive()) << "and falls loose";
    // The pull lets the hand go: it is back before the eyes, where it holds what it takes next.
    const auto handReach = [&] {
        return Dot(Player::Find("HandRig/Hands/**/RightHand").Position() - player.EyePosition(),
                   Player::Find("HandRig/Hands").Forward());
    };
    EXPECT_TRUE(player.WaitUntil([&] { return handReach() > 0.3f; }, 0.5f)) << handReach();
    const float held = right->Owner().Find("Colliders")->GetComponent<Collider>()->WorldBounds().center.y;
    right->Equip();
    EXPECT_FALSE(right->IsEquipped()) << "and will not go on again within a third of a second";
    player.Wait(0.35f);
    EXPECT_LT(right->Owner().Find("Colliders")->GetComponent<Collider>()->WorldBounds().center.y, held - 0.2f)
        << "it has dropped";
    right->Equip();
    EXPECT_TRUE(right->IsEquipped()) << "but does after it";
}

TEST_P(KitchenGloves, TheLeftGloveGoesOntoTheLeftHand) {
    player.PlaceAt({12.4f, 0, -1.6f}, 90);
    player.LookAt({13.6f, 0.9f, -1.6f});
    player.Wait(0.2f);
    Player::TakePicture("plumbing-gloves");
    Take(*left);
    ASSERT_TRUE(left->IsEquipped());
    EXPECT_TRUE(Follows(*left, "LeftMiddle1"));
    EXPECT_FALSE(right->IsEquipped());
}

// Taken up again the moment that it came off, too soon to go on, it is held as any other thing; the game closed with it
// in the hand lets it go with the club, and opens again with both gloves on the counter.
TEST_P(KitchenGloves, TheGameClosesAndOpensAgainWithAPulledOffGloveInTheHand) {
    Take(*left);
    ASSERT_TRUE(left->IsEquipped());
    player.LookAt(player.EyePosition() + Vec3(0.01f, 3, 0));
    player.Wait(0.6f);
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil([&] { return !left->IsEquipped(); }, 1.5f));
    player.LookAt(left->Owner().Find("Colliders")->GetComponent<Collider>()->WorldBounds().center);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    ASSERT_EQ(left->Owner().Parent(), &Player::Find("HandRig/**/RightHold"));
    ASSERT_FALSE(left->IsEquipped());

    Restart();
    player = Open(GetParam());
    player.Wait(0.3f);
    for (const std::string_view name : {"Kitchen/GloveLeft", "Kitchen/GloveRight"}) {
        const Ref<HandGlove> glove = Player::Find(name).GetComponent<HandGlove>();
        EXPECT_FALSE(glove->IsEquipped()) << name;
        EXPECT_EQ(glove->Owner().Parent()->Name(), "Kitchen") << name;
    }
}

TEST_P(KitchenGloves, GlovedTheWashLeavesTheHandDry) {
    Take(*right);
    ASSERT_TRUE(right->IsEquipped());
    RefitThePipe();
    const Ref<HandAffectable> hand = Player::Find("HandRig/WetHand").GetComponent<HandAffectable>();
    const SceneObject& sink = Player::Find("Club/Restroom/Sink2");
    StandAtTheBasin(player, sink);
    player.Hold(Verb::Use);
    player.Wait(2);
    player.Release(Verb::Use);
    EXPECT_EQ(hand->Wetness(), 0);
}

}  // namespace
}  // namespace fernwick::test
