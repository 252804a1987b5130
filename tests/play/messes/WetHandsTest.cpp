/*
 * Washes the player's hand at a basin and checks how it dries, once under a dryer and once by
 * itself. The fixture looks up the hand, the arms' renderer and the sink once, and both tests
 * begin with Wash, since drying can only be measured from a wet hand. Wetness is followed in the
 * hand's value, its shown value, the drops and a shader keyword, which have to agree.
 */
#include "engine/audio/Audio.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/Renderer.h"
#include "game/messes/hands/FaucetSystem.h"
#include "game/messes/hands/HandAffectable.h"
#include "game/messes/hands/HandDryer.h"
#include "play/support/Basins.h"
#include "play/support/Pipe.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The restroom's middle basin and the dryer by the door.
class WetHands : public BothWaysTest {
protected:
    WetHands() {
        player.Wait(0.6f);
        RefitThePipe();
        hand = Player::Find("Player/Janitor/Head/Camera/HandRig/WetHand").GetComponent<HandAffectable>();
        arms = Player::Find("Player/Janitor/Head/Camera/HandRig/Hands/Arms").GetComponent<Renderer>();
        sink = Player::Find("Club/Restroom/Sink2");
    }

    /// At the basin, looking into it, Use held for so long.
    void Wash(float seconds, std::string_view picture = {}) {
        StandAtTheBasin(player, *sink);
        player.Hold(Verb::Use);
        player.Wait(seconds);
        // Taken before Use is let go, so the picture shows the washing still under way.
        if (!picture.empty()) Player::TakePicture(picture);
        player.Release(Verb::Use);
    }

    /// At the first dryer, looking at its nozzle.
    void StandAtTheDryer() {
        const SceneObject& dryer = Player::Find("Club/Restroom/Dryer1");
        player.PlaceAt(FlatOf(dryer.Position()) + Vec3(0, 0, -0.55f), 180);
        // Looking comes after placing, because PlaceAt sets a facing of its own that would
        // otherwise replace this view.
        player.LookAt(dryer.Position() + Vec3(0, -0.2f, -0.15f));
    }

    // A small threshold rather than zero, so a rate that has all but faded does not count as
    // dripping.
    static bool Drips(const HandAffectable& wet) { return wet.Drops().CurrentRate() > 0.01f; }
    /// Whether the arms' shader works the liquid out at all.
    bool ShowsLiquid() const { return arms->SharedMaterial()->IsKeywordEnabled("QV_USE_LIQUID"); }
    static Vec3 FlatOf(Vec3 point) { return {point.x, 0, point.z}; }

    Ref<HandAffectable> hand;
    Ref<Renderer> arms;
    Ref<SceneObject> sink;
};
PLAY_BOTH_WAYS(WetHands);

TEST_P(WetHands, UseAtASinkWetsTheHandThatDripsAndADryerDriesIt) {
    ASSERT_EQ(hand->Wetness(), 0);
    EXPECT_FALSE(ShowsLiquid());
    Wash(2, "plumbing-washing");
    EXPECT_GT(hand->Wetness(), 0.5f);
    EXPECT_GT(hand->ShownWetness(), 0.5f) << "the hand looks it";
    EXPECT_TRUE(ShowsLiquid());
    EXPECT_TRUE(Drips(*hand));
    player.LookAt(player.Position() + Vec3(0, 1.2f, 0) + Vec3(1, 0, 0));
    player.Wait(0.3f);
    Player::TakePicture("plumbing-wet_hand");

    const Ref<HandDryer> dryer = Player::Find("Club/Restroom/Dryer1").GetComponent<HandDryer>();
    const AudioEventId blowing = AudioEventId::Of("sounds/fixtures#dryer_loop");
    EXPECT_FALSE(dryer->IsActive());
    StandAtTheDryer();
    player.Wait(0.4f);
    EXPECT_TRUE(dryer->IsActive()) << "the hand is under it";
    // Exactly one, so a loop started afresh on each frame would fail here.
    EXPECT_EQ(Audio::Playing(blowing).size(), 1u);
    EXPECT_TRUE(Player::Find("Club/Restroom/Dryer1/Wind").IsActive());
    Player::TakePicture("plumbing-hand_dryer");
    // Drying began during the 0.4 s wait above, so 0.4 + 1.1 gives the 1.5 s allowed in all.
    player.Wait(1.1f);
    EXPECT_EQ(hand->Wetness(), 0) << "dry within a second and a half";
    EXPECT_EQ(hand->ShownWetness(), 0) << "and looks it";
    EXPECT_FALSE(ShowsLiquid());

    // Walked away, it stops.
    player.PlaceAt(FlatOf(Player::Find("Club/Restroom/Dryer1").Position()) + Vec3(1.5f, 0, -2));
    player.Wait(0.6f);
    EXPECT_FALSE(dryer->IsActive());
    EXPECT_TRUE(Audio::Playing(blowing).empty());
}

TEST_P(WetHands, AWetHandDriesSlowlyByItself) {
    Wash(2);
    const float wet = hand->Wetness();
    player.PlaceAt(sink->Position() + Vec3(1.8f, -1.09f, 0));
    // As long as the dryer gets in the test above, so the two ways of drying compare directly:
    // from 0.9, say, the hand must end between 0.72 and 0.9.
    player.Wait(1.5f);
    EXPECT_GT(hand->Wetness(), 0.8f * wet) << "well above what a dryer leaves";
    EXPECT_LT(hand->Wetness(), wet);
}

}  // namespace
}  // namespace fernwick::test
