/*
 * Checks two sounds driven by movement: a plant that rustles while its leaves swing and a bead
 * curtain that clinks when something flies through it. The fixture's scene supplies the update,
 * speedometer and audio services that these components work with. The tests move objects frame by
 * frame and then look at which sounds are playing, how many there are and how loud.
 */
#include "engine/audio/Audio.h"
#include "engine/scene/Scenes.h"
#include "game/club/audio/InputTriggerPressAudio.h"
#include "game/club/audio/PlantAudio.h"
#include "game/club/audio/TriggerInteractAudio.h"
#include "support/EngineTest.h"
#include "support/ExpectedError.h"

namespace fernwick {
namespace {

using namespace engine::test;

class SoundAdaptersTest : public EngineTest {
protected:
    SoundAdaptersTest() {
        WriteContent("scenes/yard.json", R"({"children": {"Services": {"components": {
            "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."},
            "SpeedometerSystem": {}, "SpeedometerInstaller": {"speedometerSystem": "."},
            "MiddlewareAudioService": {}, "AudioManagerInstaller": {}}}}})");
        Scenes::LoadNow("yard");
    }
    static std::vector<AudioInstance> Playing(std::string_view sound) {
        return Audio::Playing(AudioEventId::Of(sound));
    }
};

TEST_F(SoundAdaptersTest, APlantRustlesOnceItsLeavesSwingFasterThanASwayAndLouderTheFaster) {
    SceneObject& plant = Spawn(R"({"components": {"PlantAudio": {"dragSound": "sounds/club_fixtures#plant_rustle",
        "dragSoundVolumeMin": 0.2, "dragSoundVolumeMax": 1}},
        "children": {"Leaves": {"components": {"Speedometer": {}}}}})");
    SceneObject& leaves = *plant.Find("Leaves");
    const PlantAudio& rustle = *plant.GetComponent<PlantAudio>();
    // Turns the leaves after each frame by the speed times that frame's length, so the speed stays
    // as asked whatever the frame rate. A speed of 0 still runs the frames, which gives the plant
    // time to notice that the leaves are still.
    const auto swing = [&](float degreesPerSecond, float seconds) {
        for (float t = 0; t < seconds; t += Time::DeltaTime()) {
            RunFrames(1);
            leaves.SetLocalRotation(leaves.LocalRotation() *
                                    AngleAxis(degreesPerSecond * Time::DeltaTime(), Vector::Right));
        }
    };
    swing(3, 0.5f);
    EXPECT_TRUE(Playing("sounds/club_fixtures#plant_rustle").empty()) << "a slow sway is silent";
    swing(50, 0.5f);
    ASSERT_EQ(Playing("sounds/club_fixtures#plant_rustle").size(), 1u);
    const AudioInstance first = Playing("sounds/club_fixtures#plant_rustle")[0];
    // Halfway between the volume limits is 0.2 + 0.5 * (1 - 0.2) = 0.6. At 150 degrees a second
    // the volume is held at the upper limit, 1.
    EXPECT_NEAR(first.Volume(), 0.6f, 0.08f) << "halfway at 50 degrees a second";
    swing(150, 0.5f);
    ASSERT_EQ(Playing("sounds/club_fixtures#plant_rustle").size(), 1u) << "it follows the speed, not starting again";
    EXPECT_TRUE(Playing("sounds/club_fixtures#plant_rustle")[0] == first);
    EXPECT_NEAR(first.Volume(), 1, 0.01f);
    swing(0, 0.5f);
    EXPECT_FALSE(rustle.IsPlaying()) << "still again";
}

TEST_F(SoundAdaptersTest, APlantWithNoLeavesToWatchIsAContentErrorAndSilent) {
    // Must exist before the spawn, so that the complaint about the missing leaves is already
    // expected when it comes.
    const ExpectedError error("PlantAudio");
    SceneObject& plant = Spawn(R"({"components": {"PlantAudio": {"dragSound": "sounds/club_fixtures#plant_rustle"}}})");
    RunSeconds(0.5f);
    EXPECT_FALSE(plant.GetComponent<PlantAudio>()->IsPlaying());
    EXPECT_EQ(plant.GetComponent<PlantAudio>()->MaxDragSpeed(), 0);
}

TEST_F(SoundAdaptersTest, ABeadCurtainClinksAtMostOnceATenthOfASecond) {
    Spawn(R"({"prefab": "prefabs/fixtures/bead_curtain"})");
    SceneObject& prop = Spawn(R"({"position": [0, 1.2, 2], "components": {"RigidBody": {"useGravity": false},
        "SphereCollider": {"radius": 0.05}}})");
    RunFrames(2);
    int clinks = 0;
    size_t was = 0;
    for (int pass = 0; pass < 6; ++pass) {
        // The passes start on alternate sides of the curtain and fly towards the other, at x of
        // -0.3, 0 and 0.3 in turn. Without gravity the prop keeps its height.
        prop.SetPosition({(pass % 3) * 0.3f - 0.3f, 1.2f, pass % 2 ? 0.5f : -0.5f});
        prop.GetComponent<RigidBody>()->SetVelocity({0, 0, pass % 2 ? -25.f : 25.f});
        RunFrames(3);
        const size_t now = Playing("sounds/club_fixtures#beads_clink").size();
        // Just a rise in the number of playing sounds counts as clinks. A fall means that earlier
        // ones have ended and must not be subtracted.
        clinks += now > was ? int(now - was) : 0;
        was = now;
    }
    EXPECT_GE(clinks, 1);
    EXPECT_LE(clinks, 3) << "six passes in about a third of a second";
}

}  // namespace
}  // namespace fernwick
