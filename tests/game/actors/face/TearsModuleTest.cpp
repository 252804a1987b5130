#include <set>

#include "game/actors/face/FaceTest.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/face/tears/EmojiModule.h"
#include "game/actors/face/tears/TearsController.h"

namespace fernwick {
namespace {

class TearsModuleTest : public FaceTest {
protected:
    TearsModuleTest() {
        WriteContent("prefabs/test_tear.json", R"({"components": {
            "RigidBody": {"mass": 0.01}, "SphereCollider": {"radius": 0.005},
            "MeshRenderer": {"mesh": "primitives#sphere", "material": "materials/unlit"},
            "Tear": {"rigidbody": ".", "collider": ".", "meshRenderers": ["."]}}})");
        Actor& actor = NewFace(R"("FaceBlendshapesModule": {}, "EmotionsModule": {}, "EmojiModule": {
            "happyEmoji": "Happy", "madEmoji": "Mad"},
            "TearsModule": {"tearsController": "Tears", "tearsEmotions": "Sad",
                            "tearPoints": ["Head/LeftEye"]})",
                               R"(, "Tears": {"components": {"TearsController": {
                                      "dissolveDelay": [0.4, 0.6], "scale": [0.01, 0.01], "tearBuffer": ".",
                                      "tear": "prefabs/test_tear", "maxProjectiles": 20}}},
                                  "Happy": {"active": false, "components": {"ParticleSystem": {}}},
                                  "Mad": {"active": false, "components": {"ParticleSystem": {}}})");
        root = &actor.Owner();
        controller = actor.Owner().Find("Tears")->GetComponent<TearsController>();
        emotions = actor.GetModule<EmotionsModule>();
        emoji = actor.GetModule<EmojiModule>();
        eye = actor.Owner().Find("Head/LeftEye");
        RunFrames(1);
    }

    /// Runs for a while and counts the drops that came out.
    int CountDrops(float seconds) {
        std::set<const Tear*> seen;
        int drops = 0;
        for (float time = 0; time < seconds; time += 1 / 60.0f) {
            for (int index = 0; index < controller->Count(); ++index) {
                const Ref<Tear> tear = controller->GetTearPiece();
                const bool falling = tear->Owner().IsActive() && !tear->IsDissolving();
                if (falling && seen.insert(tear.Get()).second) {
                    ++drops;
                    EXPECT_LT(Distance(tear->Owner().Position(), eye->Position()), 0.05f);
                }
                if (!tear->Owner().IsActive()) seen.erase(tear.Get());
            }
            RunFrames(1);
        }
        return drops;
    }

    Ref<SceneObject> root;
    Ref<TearsController> controller;
    Ref<EmotionsModule> emotions;
    Ref<EmojiModule> emoji;
    Ref<SceneObject> eye;
};

TEST_F(TearsModuleTest, ACryingActorShedsTearsFromItsPointsUntilTheFeelingHasGone) {
    EXPECT_EQ(CountDrops(1), 0);
    emotions->ChangeEmotion(FaceBlendshapes::Sad, 2, 2);  // up in half a second, held two, down in half
    const int drops = CountDrops(3.1f);
    EXPECT_GE(drops, 4);
    EXPECT_LE(drops, 17);
    EXPECT_FALSE(emotions->HasEmotionAny());
    RunSeconds(1.2f);  // the last drops dissolve
    EXPECT_EQ(CountDrops(1), 0);
}

// A fall or a stand-up beside a wall can put the head into it; the drops must not be born inside the wall.
TEST_F(TearsModuleTest, AHeadThatHasGoneIntoAWallShedsNoTearsInsideIt) {
    // A thin wall before the face, the eyes behind it and the hips in front; then beyond the eyes, out of the way.
    SceneObject& wall = Spawn(R"({"position": [0, 1.5, 0.07], "scale": [1, 1, 0.02], "components": {
        "BoxCollider": {}}})");
    RunFrames(1);
    emotions->ChangeEmotion(FaceBlendshapes::Sad, 2, 2);
    EXPECT_EQ(CountDrops(3.1f), 0);

    wall.SetPosition({0, 1.5, 0.2f});
    RunFrames(1);
    emotions->ChangeEmotion(FaceBlendshapes::Sad, 2, 2);
    EXPECT_GE(CountDrops(3.1f), 4);

    // Carried through a wall, the hips and the eyes both inside it.
    RunSeconds(1.2f);  // the last drops dissolve
    wall.SetPosition({0, 1, 0});
    wall.SetLocalScale({1, 3, 1});
    RunFrames(1);
    emotions->ChangeEmotion(FaceBlendshapes::Sad, 2, 2);
    EXPECT_EQ(CountDrops(3.1f), 0);
}

// The boss is put back at his post, turned, when he leaves the VIP room: what he cried there falls on there.
TEST_F(TearsModuleTest, ADropThatHasLeftTheEyeFallsOnWhereItWasWhenTheActorIsPutElsewhere) {
    emotions->ChangeEmotion(FaceBlendshapes::Sad, 2, 2);
    std::vector<std::pair<Ref<Tear>, Vec3>> falling;
    for (int frame = 0; frame < 120 && falling.size() < 2; ++frame) {
        RunFrames(1);
        falling.clear();
        for (int index = 0; index < controller->Count(); ++index) {
            const Ref<Tear> tear = controller->GetTearPiece();
            if (tear->Owner().IsActive() && !tear->IsDissolving()) falling.emplace_back(tear, tear->Owner().Position());
        }
    }
    ASSERT_EQ(falling.size(), 2u);

    root->SetPosition({4, 0, -3});
    root->SetRotation(Euler(0, 160, 0));
    RunFrames(1);
    for (const auto& [tear, before] : falling) {
        ASSERT_TRUE(tear->Owner().IsActive());
        const Vec3 now = tear->Owner().Position();
        EXPECT_LT(FlatDistance(now, before), 0.01f) << fmt::format("{:.3f} from {:.3f}", now, before);
        EXPECT_LT(now.y, before.y);  // falling still
    }
    // Nor do they outlive the actor.
    root->Destroy();
    RunFrames(1);
    for (const auto& entry : falling) EXPECT_FALSE(entry.first);
}

TEST_F(TearsModuleTest, EmojiShowAndPlay) {
    emoji->PlayMad();
    const Ref<ParticleSystem> mad = emoji->Owner().Find("Mad")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(mad->Owner().IsActive());
    EXPECT_TRUE(mad->IsPlaying());
    EXPECT_FALSE(emoji->Owner().Find("Happy")->IsActive());
    emoji->PlayHappy();
    EXPECT_TRUE(emoji->Owner().Find("Happy")->IsActive());
}

}  // namespace
}  // namespace fernwick
