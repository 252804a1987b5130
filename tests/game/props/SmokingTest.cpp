/*
 * Plays a cigarette, the mouth that puffs on it and the pack it comes from through simulated
 * frames, and checks times, events, collider and pool. The fixture writes a prefab and a scene;
 * the tests take a cigarette from the scene's pool, light it and attach it to the mouth socket,
 * which drives the puffs while the cigarette reports them through its events. The pack tests add a
 * pack held by the hand to the same scene.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Scenes.h"
#include "game/grab/HandScene.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/hand/HandsGrabber.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/props/smoking/CigaPack.h"
#include "game/props/smoking/Cigarette.h"
#include "game/props/smoking/CigaretteSocket.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// A cigarette 8 cm long along +Z, its tip at the front, and a pool of two of them.
class SmokingTest : public EngineTest {
protected:
    // The prefab is written first because the scene's pool names it as its template. From Tip to
    // End is 0.04 + 0.015 = 0.055 m of the 0.08 m body. The empty burst in Breath gives
    // BreathCyclesShown a first burst to read.
    SmokingTest() {
        WriteContent("prefabs/cigarette.json", R"({"layer": "Pickups", "components": {
            "RigidBody": {"mass": 0.01}, "CapsuleCollider": {"radius": 0.004, "height": 0.08, "axis": "Z"},
            "Pickup": {}, "GripColliders": {}, "PickupPoolingItem": {"itemType": "Cigarette"},
            "Cigarette": {"collider": ".", "filterBeginPoint": "Filter", "beginPoint": "Tip", "endPoint": "End",
                "tabakTransform": "Tabak", "tabakRenderer": "Tabak", "paperMesh": "Paper",
                "smokeFx": {"fx": "Smoke", "maxRate": 10}, "smokeAshFx": {"fx": "Ash", "maxRate": 10},
                "puffFireFx": "Ember"}},
            "children": {
                "Filter": {"position": [0, 0, -0.04]}, "Tip": {"position": [0, 0, 0.04]},
                "End": {"position": [0, 0, -0.015]},
                "Tabak": {"position": [0, 0, 0.04], "components": {"MeshRenderer": {
                    "mesh": "primitives#sphere", "material": "materials/unlit"}}},
                "Paper": {"components": {"MeshRenderer": {"mesh": "primitives#sphere", "material": "materials/unlit"}}},
                "Smoke": {"components": {"ParticleSystem": {}}}, "Ash": {"components": {"ParticleSystem": {}}},
                "Ember": {"components": {"ParticleSystem": {}}}}})");
        constexpr std::string_view services = R"(
                "PickupPooling": {"poolingItemCount": {"countOfEachItem": 2}, "templates": ["prefabs/cigarette"]},
                "PickupPoolingInstaller": {"pooling": "."})";
        constexpr std::string_view children = R"(
            "Mouth": {"position": [0, 1.6, 0], "components": {"CigaretteSocket": {"smokeFx": "Breath",
                "minMaxParticlesCycle": [1, 4]}},
                "children": {"Breath": {"components": {"ParticleSystem": {"bursts": [{}]}}}}})";
        WriteContent("scenes/lounge.json", HandScene(services, children));
        Scenes::LoadNow("lounge");
        RunFrames();
    }

    // Resets what it takes, so that nothing left by an earlier use reaches the test. The pool of
    // two covers the two takes of the allocation test.
    static Cigarette& Fresh() {
        Ref<PickupPoolingItem> item =
            Scenes::Find("Services")->GetComponent<PickupPooling>()->TryGet(PickupTypes::Named("Cigarette"));
        Cigarette& cigarette = *item->GetComponent<Cigarette>();
        cigarette.ResetState();
        return cigarette;
    }
    static CigaretteSocket& Mouth() { return *Scenes::Find("Mouth")->GetComponent<CigaretteSocket>(); }
    static int BreathCyclesShown() {
        return Scenes::Find("Mouth/Breath")->GetComponent<ParticleSystem>()->Settings().bursts.front().cycles;
    }
};

TEST_F(SmokingTest, LitAsItEntersTheMouthItBurnsOutInItsFourthPuffSixAndAHalfSecondsLater) {
    Cigarette& cigarette = Fresh();
    std::vector<float> puffs;
    // Negative stands for not smoked yet. If the end never comes, the loop stops at 12 s and the
    // -1 fails the comparison below.
    float smokedAt = -1;
    float elapsed = 0;
    cigarette.OnAfterPuff.Add(&cigarette, [&](Cigarette&, float puffTime) { puffs.push_back(puffTime); });
    // elapsed is raised after the frame that brings the event, so the time noted is one frame,
    // about 0.017 s, short; the tolerance of 0.05 s covers three frames.
    cigarette.OnSmoked.Add(&cigarette, [&](float) { smokedAt = elapsed; });
    cigarette.FireUp();
    Mouth().Attach(cigarette);
    while (smokedAt < 0 && elapsed < 12) {
        RunFrames();
        elapsed += 1 / 60.f;
    }
    EXPECT_NEAR(smokedAt, 6.5f, 0.05f) << "5 s of burning a puff, at twice the speed, among 1.5 s of rest";
    ASSERT_EQ(puffs.size(), 3u) << "the fourth puff is cut short by the end";
    for (float puff : puffs) EXPECT_NEAR(puff, 1, 0.05f);
    EXPECT_TRUE(cigarette.IsSmoked());
    EXPECT_FALSE(cigarette.IsFireActive());
    // Three is enough, since a puff measured a little under 1 s, say 0.98, gives 1 + 0.98 × 3 =
    // 3.94, which may come out as 3.
    EXPECT_GE(BreathCyclesShown(), 3) << "a whole puff breathes out nearly the most";
}

TEST_F(SmokingTest, BurningOutTakesNoNewMemory) {
    for (int cigarettes = 0; cigarettes < 2; ++cigarettes) {
        Cigarette& cigarette = Fresh();
        cigarette.FireUp();
        Mouth().Attach(cigarette);
        RunSeconds(6.3f);  // it burns out at 6.5 s
        ASSERT_FALSE(cigarette.IsSmoked());
        // Starts at 1 so that a loop that runs no frame can't pass as free of allocations. Each
        // frame overwrites it, so what stays is the count of the frame in which the cigarette
        // burned out. Sixty frames reach from 6.3 s to 7.3 s, past the expected end.
        size_t allocationsAsItBurnsOut = 1;
        for (int frame = 0; frame < 60 && !cigarette.IsSmoked(); ++frame) {
            const AllocationCounter allocations;
            RunFrames();
            allocationsAsItBurnsOut = allocations.Count();
        }
        ASSERT_TRUE(cigarette.IsSmoked());
        // The first one's fades make the tweens' room, which the second's use again.
        if (cigarettes == 1) {
            EXPECT_EQ(allocationsAsItBurnsOut, 0u);
        }
        Mouth().Unattach();
    }
}

TEST_F(SmokingTest, AnUnlitOnePuffsWithoutSmokeAndOneTakenOutMidPuffReportsNothingForIt) {
    Cigarette& cigarette = Fresh();
    int puffs = 0;
    cigarette.OnAfterPuff.Add(&cigarette, [&](Cigarette&, float) { ++puffs; });
    Mouth().Attach(cigarette);
    RunSeconds(4.5f);
    EXPECT_EQ(puffs, 0) << "unlit, nothing to breathe out";
    EXPECT_EQ(cigarette.Progress(), 0);

    cigarette.FireUp();  // in the middle of the third puff
    // 4.5 + 0.2 = 4.7 s is still inside the third puff, which is then cut off. The 3 s after that
    // would bring a late report if the puff were still running.
    RunSeconds(0.2f);
    ASSERT_TRUE(cigarette.IsPuffing());
    Mouth().Unattach();
    EXPECT_FALSE(cigarette.IsPuffing());
    RunSeconds(3);
    EXPECT_EQ(puffs, 0);
    EXPECT_TRUE(cigarette.InProgress()) << "it burns on in the hand";
}

TEST_F(SmokingTest, AFreshCigaretteIsWholeAgainColliderAndAllAndASmokedOneLitAgainGoesOutAgain) {
    Cigarette& cigarette = Fresh();
    const auto& collider = *cigarette.GetComponent<CapsuleCollider>();
    cigarette.FireUp();
    RunSeconds(6);
    EXPECT_LT(collider.Height(), 0.07f) << "it shrinks as it burns";
    cigarette.ResetState();
    EXPECT_NEAR(collider.Height(), 0.08f, 1e-4f);
    EXPECT_NEAR(collider.Center().z, 0, 1e-4f);

    int smoked = 0;
    // Added after ResetState, so the count covers the second burning alone. No mouth draws on the
    // cigarette here to double its speed, so it needs longer than 6.5 s.
    cigarette.OnSmoked.Add(&cigarette, [&](float) { ++smoked; });
    cigarette.FireUp();
    RunSeconds(10.2f);
    EXPECT_EQ(smoked, 1);
    cigarette.FireAffect(1);
    RunFrames(2);
    EXPECT_EQ(smoked, 2) << "a smoked one lit again reports again";
}

TEST(BreathCycles, GrowWithThePuffUpToItsLongest) {
    struct Case {
        float puffTime;
        int cycles;
    };
    // With a range of 1 to 4 and a longest puff of 1 s, half a puff gives 1 + 0.5 × 3 = 2.5 and
    // counts as 2, so the half isn't rounded up. A puff of 3 s is held to 4.
    for (const Case& c : {Case{0, 1}, Case{0.5f, 2}, Case{1, 4}, Case{3, 4}})
        EXPECT_EQ(BreathCycles({1, 4}, c.puffTime, 1), c.cycles) << c.puffTime;
    EXPECT_EQ(BreathCycles({1, 4}, 0.7f, 0), 1) << "no longest puff: always the least";
}

/// A pack in the hand, its lid hinged at the top.
class CigaPackTest : public SmokingTest {
protected:
    // The base constructor has loaded the scene by now, so the hand can be found. The tests start
    // from a pack already held, hence the grab and the frame after it.
    CigaPackTest() {
        SceneObject& object = Spawn(R"({"layer": "Pickups", "position": [0, 1, 0.3], "components": {
            "RigidBody": {"mass": 0.05}, "BoxCollider": {"size": [0.055, 0.085, 0.022]}, "Pickup": {},
            "GripColliders": {}, "CigaPack": {"pickup": ".", "cigaPackCap": "Lid", "capOpenRotation": [-110, 0, 0],
                "cigaPreview": "Preview", "cigaPreviewOpenPosition": [0, 0.06, 0], "cigarettesPoolType": "Cigarette"}},
            "children": {"Lid": {"position": [0, 0.04, 0]}, "Preview": {}}})");
        pack = object.GetComponent<CigaPack>();
        hand = Scenes::Find("Services")->GetComponent<HandsGrabber>();
        hand->Grab(pack->GetComponent<Pickup>().Get(), true);
        RunFrames();
    }

    Ref<CigaPack> pack;
    Ref<HandsGrabber> hand;
};

TEST_F(CigaPackTest, OpenedAndTakenFromItPutsAFreshCigaretteInTheHandAndDropsThePackClosed) {
    ASSERT_EQ(hand->GrabbedPickup(), pack->GetComponent<Pickup>());
    pack->TryTakeCigarette();
    EXPECT_EQ(hand->GrabbedPickup(), pack->GetComponent<Pickup>()) << "a closed pack gives nothing";
    pack->Open();
    // The lid gets 0.3 s to open before a cigarette is asked for; the 0.5 s further down let the
    // hand change the pack for the cigarette.
    RunSeconds(0.3f);
    pack->TryTakeCigarette();
    RunSeconds(0.5f);
    const Ref<Pickup> held = hand->GrabbedPickup();
    ASSERT_TRUE(held);
    const Ref<Cigarette> cigarette = held->GetComponent<Cigarette>();
    ASSERT_TRUE(cigarette);
    EXPECT_FALSE(cigarette->InProgress());
    EXPECT_FALSE(cigarette->IsSmoked());
    EXPECT_FALSE(pack->IsOpen());
    EXPECT_FALSE(pack->GetComponent<Pickup>()->CheckIsGrabbed());
}

TEST_F(CigaPackTest, OnlyASharpFlickUpAndThenDownThrowsOneOutAndOpeningAfterAMoveThrowsNothing) {
    SceneObject& attach = *hand->AttachPointRight();
    const auto busy = [] { return Scenes::Find("Services")->GetComponent<PickupPooling>()->GetBusyItems().size(); };
    // A sharp rise just before opening is no flick of the open pack.
    attach.SetPosition(attach.Position() + Vec3(0, 0.05f, 0));
    RunFrames();
    pack->Open();
    // The rise of 0.05 m came before Open and this fall comes after it; read as one movement, the
    // two could pass for a flick.
    attach.SetPosition(attach.Position() - Vec3(0, 0.01f, 0));
    RunFrames(2);
    EXPECT_TRUE(pack->IsOpen());
    EXPECT_EQ(busy(), 0u);

    for (int i = 0; i < 20; ++i) {  // a slow lift and lowering
        // 0.001 m a frame is 0.06 m/s at 60 frames a second, against 0.02 m a frame, or 1.2 m/s,
        // for the flick below. Ten steps down undo the ten up.
        attach.SetPosition(attach.Position() + Vec3(0, i < 10 ? 0.001f : -0.001f, 0));
        RunFrames();
    }
    EXPECT_TRUE(pack->IsOpen());
    EXPECT_EQ(busy(), 0u);

    attach.SetPosition(attach.Position() + Vec3(0, 0.02f, 0));
    RunFrames();
    attach.SetPosition(attach.Position() - Vec3(0, 0.02f, 0));
    RunFrames();
    EXPECT_FALSE(pack->IsOpen());
    EXPECT_EQ(busy(), 1u) << "one thrown out";
    EXPECT_EQ(hand->GrabbedPickup(), pack->GetComponent<Pickup>()) << "the pack stays in the hand";
}

}  // namespace
}  // namespace fernwick
