/*
 * Draws puffs through a hookah's mouthpiece and checks the bubbling bottle, its outer cloud and
 * the smoke breathed out. The fixture builds the booth and counts the tube's OnEndPuff events; the
 * helpers move the mouthpiece to or from the mouth and hold the trigger for a set time. A puff
 * needs both the mouth and the trigger. The time of all puffs in one stay is added up, and leaving
 * the mouth turns it into a single or a double cloud.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scenes.h"
#include "game/props/hookah/Hookah.h"
#include "game/props/hookah/HookahTube.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// A mouth with its clouds, a hookah's bottle, and its mouthpiece a metre from the mouth.
class HookahTest : public EngineTest {
protected:
    HookahTest() {
        // Each cloud needs its one burst entry, since the cycles worked out from the puffs are
        // written there. With minMaxParticlesCycle at [1, 4] they come to 1 + 3 × the seconds
        // drawn, rounded down.
        WriteContent("scenes/booth.json", R"({"children": {
            "Services": {"components": {
                "CoroutineRunner": {}, "CoroutineRunnerInstaller": {"coroutineRunner": "."},
                "PersistentUpdateService": {}, "PersistentUpdateServiceInstaller": {"persistentUpdateService": "."},
                "MiddlewareAudioService": {}, "AudioManagerInstaller": {},
                "DistanceCheckSystem": {}, "DistanceCheckSystemInstaller": {"distanceCheckSystem": "."}}},
            "Mouth": {"position": [0, 1.5, 0], "scale": 0.4, "components": {"DistanceCheckArea": {},
                "HookahDetectArea": {"smokeFx": "../Single", "doubleSmokeFx": ["../DoubleA", "../DoubleB"]}}},
            "Single": {"components": {"ParticleSystem": {"bursts": [{}]}}},
            "DoubleA": {"components": {"ParticleSystem": {"bursts": [{}]}}},
            "DoubleB": {"components": {"ParticleSystem": {"bursts": [{}]}}},
            "Mouthpiece": {"position": [1, 1.5, 0], "components": {"DistanceCheckAgent": {"agentType": "Pickup"},
                "HookahTube": {"puffByTrigger": true, "minMaxParticlesCycle": [1, 4]}}},
            "Bottle": {"position": [1, 0.5, 0], "components": {"Hookah": {"innerSmokeFx": "Inner",
                "outerSmokeFx": "Outer", "hookahTube": "../Mouthpiece"}},
                "children": {"Inner": {"components": {"ParticleSystem": {"loop": true}}},
                             "Outer": {"components": {"ParticleSystem": {"bursts": [{}]}}}}}}})");
        Scenes::LoadNow("booth");
        tube = Scenes::Find("Mouthpiece")->GetComponent<HookahTube>();
        hookah = Scenes::Find("Bottle")->GetComponent<Hookah>();
        tube->OnEndPuff.Add(&*tube, [this] { ++ends; });
        RunFrames(2);
    }

    void ToMouth() {
        // 0.05 from the mouth's centre. The frames after the move let the distance check notice
        // it; a trigger pressed at once would come too early.
        tube->Owner().SetPosition({0.05f, 1.5f, 0});
        RunFrames(3);
    }
    void AwayFromMouth() {
        tube->Owner().SetPosition({1, 1.5f, 0});
        RunFrames(3);
    }
    void Puff(float seconds) {
        // The simulated time between press and release is the length of the puff, and the two
        // frames after it let its end be dealt with.
        tube->OnPressed();
        RunSeconds(seconds);
        tube->OnUnpressed();
        RunFrames(2);
    }
    static bool Playing(std::string_view path) {
        return Scenes::Find(path)->GetComponent<ParticleSystem>()->IsPlaying();
    }
    static int Cycles(std::string_view path) {
        // Reads the settings, not the running effect. front() needs a burst to be there, so this
        // suits the three clouds and Outer, but not Inner.
        return Scenes::Find(path)->GetComponent<ParticleSystem>()->Settings().bursts.front().cycles;
    }

    Ref<HookahTube> tube;
    Ref<Hookah> hookah;
    int ends = 0;
};

TEST_F(HookahTest, ThePuffIsDrawnOnlyAtTheMouthWithTheTriggerHeldAndTheBottleBubblesMeanwhile) {
    tube->OnPressed();
    RunFrames(3);
    EXPECT_FALSE(tube->IsPuffing()) << "away from the mouth";
    // Released before the move, so that the trigger is not already down when the mouthpiece
    // arrives.
    tube->OnUnpressed();
    ToMouth();
    EXPECT_FALSE(tube->IsPuffing()) << "the trigger waits";
    tube->OnPressed();
    RunFrames(2);
    EXPECT_TRUE(tube->IsPuffing());
    EXPECT_TRUE(hookah->IsPuffing());
    EXPECT_TRUE(Playing("Bottle/Inner"));
    tube->OnUnpressed();
    RunFrames(2);
    EXPECT_FALSE(tube->IsPuffing());
    EXPECT_FALSE(hookah->IsPuffing());
    // Just 1, so the press and release away from the mouth did not count as a puff.
    EXPECT_EQ(ends, 1);
}

TEST_F(HookahTest, ThreePuffsBlowOneOuterCloudAtTheEndOfTheThird) {
    ToMouth();
    Puff(0.3f);
    Puff(0.3f);
    EXPECT_FALSE(Playing("Bottle/Outer"));
    tube->OnPressed();
    // The third puff is held by hand instead of through Puff, so that the bottle can be looked at
    // before the release.
    RunSeconds(0.3f);
    EXPECT_FALSE(Playing("Bottle/Outer")) << "not while the third is drawn";
    tube->OnUnpressed();
    RunFrames(2);
    EXPECT_TRUE(Playing("Bottle/Outer"));
}

TEST_F(HookahTest, TheBreathOutTakesAllThePuffsOfOneStayAndADoubleCloudFromHalfTheLongest) {
    ToMouth();
    Puff(0.4f);
    Puff(0.4f);
    EXPECT_FALSE(Playing("DoubleA")) << "nothing until the mouthpiece leaves the lips";
    AwayFromMouth();
    EXPECT_TRUE(Playing("DoubleA") && Playing("DoubleB")) << "0.8 s in all";
    EXPECT_FALSE(Playing("Single"));
    // 1 + 3 × 0.8 = 3.4, rounded down to 3.
    EXPECT_EQ(Cycles("DoubleA"), 3);

    RunSeconds(3);
    ToMouth();
    // The last stay's 0.8 s must not carry over: 0.8 + 0.3 = 1.1 s would make a double cloud
    // again, while 0.3 s alone makes a single one.
    Puff(0.3f);
    AwayFromMouth();
    EXPECT_TRUE(Playing("Single"));
    EXPECT_EQ(Cycles("Single"), 1) << "1 + 3 × 0.3, rounded down";
}

TEST_F(HookahTest, LeavingTheMouthWithoutAPuffEndsNothingButBreathesNothingOut) {
    ToMouth();
    const int before = ends;
    AwayFromMouth();
    // OnEndPuff also comes when the mouthpiece leaves with nothing drawn, so a listener cannot
    // take it as proof of a puff.
    EXPECT_EQ(ends, before + 1);
    EXPECT_FALSE(Playing("Single"));
    EXPECT_FALSE(Playing("DoubleA"));
}

}  // namespace
}  // namespace fernwick
