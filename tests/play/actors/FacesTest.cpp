#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/face/tears/EmojiModule.h"
#include "game/actors/face/tears/TearsController.h"
#include "game/actors/face/tears/TearsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The guest stands by the high tables east of the dance floor, facing the bar; the lawyer by the aquarium, facing it.
class ClubFaces : public PlayTest {
protected:
    ClubFaces() : guest(*Player::Find("Goth").GetComponent<Actor>()) {}

    template <class T>
    Ref<T> Module() const {
        return guest.get().GetModule<T>();
    }
    SceneObject& Bone(std::string_view name) const { return *guest.get().Owner().Find(fmt::format("**/{}", name)); }
    float Lid(std::string_view channel) const {
        const auto face = guest.get().Owner().Find("Body/Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>();
        return face->BlendShapeWeight(face->BlendShapeIndex(channel));
    }
    /// The player comes up to the goth and stands before her.
    void ComeNear() {
        player.PlaceAt({6.4f, 0, 0.3f}, 220);
        ASSERT_TRUE(player.WalkTo(Vec3(5.4f, 0, 1.5f)));
        player.LookAt(Bone("Head"));
    }

    /// The tears that are falling now.
    int Falling() const {
        const Ref<TearsController> tears = guest.get().Owner().Find("Tears")->GetComponent<TearsController>();
        int count = 0;
        for (int index = 0; index < tears->Count(); ++index) count += tears->GetTearPiece()->Owner().IsActive();
        return count;
    }

    std::reference_wrapper<Actor> guest;
};

TEST_F(ClubFaces, AGuestFollowsThePlayerWhoComesNearWithHerEyesAndHeadAndBlinks) {
    ComeNear();
    SceneObject& camera = *Player::Find("Player").Find("**/Camera");
    const Ref<AttentionModule> attention = Module<AttentionModule>();
    ASSERT_TRUE(player.WaitUntil([&] { return attention->CurrentTarget() == camera.GetComponent<EyeTarget>(); }, 6));
    EXPECT_EQ(Module<HeadIKModule>()->Target(), &camera);

    float widest = 0;
    float closed = 0;
    for (int frame = 0; frame < 480; ++frame) {
        player.Wait(1 / 60.0f);
        closed = std::max(closed, Lid("Blink_L"));
        for (const char* eye : {"LeftEye", "RightEye"}) {
            const SceneObject& bone = Bone(eye);
            widest = std::max(widest, Angle(bone.Forward(), Direction(bone.Position(), camera.Position())));
        }
    }
    EXPECT_LT(widest, 12);  // degrees off the player's eye, at worst
    EXPECT_GT(closed, 90);  // she blinked at least once in eight seconds
    // and opens her eyes again, should the count end in a blink
    EXPECT_TRUE(player.WaitUntil([&] { return Lid("Blink_L") < 90; }, 0.5f));
    player.TakePicture("face_follows");

    // Walking off to her side, she still watches as far as her eyes turn.
    ASSERT_TRUE(player.WalkTo(Vec3(3.4f, 0, 1.0f)));
    player.LookAt(Bone("Head"));
    player.Wait(1);
    EXPECT_LT(Angle(Bone("LeftEye").Forward(), Direction(Bone("LeftEye").Position(), camera.Position())), 20);

    // She looks at once at the glass that the player takes from her table.
    ASSERT_TRUE(player.WalkTo(Vec3(5.4f, 0, 1.5f)));
    SceneObject& pint = Player::Find("Pint4");
    player.LookAt(pint);
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    EXPECT_TRUE(player.WaitUntil([&] { return attention->CurrentTarget() == pint.GetComponent<EyeTarget>(); }, 1.5f));
}

TEST_F(ClubFaces, ASadGuestCriesAndAPleasedOneShowsIt) {
    guest = *Player::Find("Lawyer").GetComponent<Actor>();
    player.PlaceAt({-9.7f, 0, -0.5f}, 90);
    ASSERT_TRUE(player.WalkTo(Vec3(-9.25f, 0, -0.75f)));
    player.LookAt(Bone("Head"));
    Module<EmotionsModule>()->ChangeEmotion(FaceBlendshapes::Sad, 3);
    const Ref<TearsController> tears = guest.get().Owner().Find("Tears")->GetComponent<TearsController>();
    ASSERT_TRUE(player.WaitUntil([&] { return Falling() >= 2; }, 3));
    // The face turns sad over a second, and the first drops may well come sooner than that.
    EXPECT_TRUE(player.WaitUntil([&] { return Lid("Sad") > 90; }, 1)) << Lid("Sad");
    // A drop that has just left the eye.
    const auto nearEye = [&] {
        for (int index = 0; index < tears->Count(); ++index) {
            const Ref<Tear> tear = tears->GetTearPiece();
            const float below = Bone("LeftEye").Position().y - tear->Owner().Position().y;
            if (tear->Owner().IsActive() && below > 0.04f && below < 0.12f) return true;
        }
        return false;
    };
    ASSERT_TRUE(player.WaitUntil(nearEye, 3));
    player.TakePicture("face_tears");
    player.Wait(6);
    EXPECT_EQ(Falling(), 0);  // the feeling has gone, and so have the drops
    EXPECT_EQ(Lid("Sad"), 0);

    Module<EmojiModule>()->PlayHappy();
    Module<EmotionsModule>()->ChangeEmotion(FaceBlendshapes::Smile, 2, 4);
    const Ref<ParticleSystem> happy = Bone("HappyEmoji").GetComponent<ParticleSystem>();
    player.Wait(0.4f);
    EXPECT_TRUE(happy->IsPlaying());
    player.TakePicture("face_emoji");
}

TEST_F(ClubFaces, AFarGuestsFeelingWaitsUntilThePlayerComesNearEnoughToSeeIt) {
    guest = *Player::Find("Lawyer").GetComponent<Actor>();
    const Ref<EmotionsModule> emotions = Module<EmotionsModule>();
    const Ref<TearsModule> crying = Module<TearsModule>();
    // Across the hall from her, by the high tables, 15 m off.
    player.PlaceAt({6.4f, 0, 0.3f}, 270);
    player.Wait(0.5f);
    EXPECT_FALSE(emotions->IsEnabled() || crying->IsEnabled());
    // Something upsets her over there: nothing of it shows yet.
    emotions->ChangeEmotion(FaceBlendshapes::Sad);
    player.Wait(2);
    EXPECT_EQ(Lid("Sad"), 0);
    EXPECT_EQ(Falling(), 0);

    // Coming up to her, the player finds her sad and in tears.
    ASSERT_TRUE(player.WalkNear({-9.4f, 0, -0.7f}, 0.5f));
    player.LookAt(Bone("Head"));
    EXPECT_TRUE(emotions->IsEnabled() && crying->IsEnabled());
    EXPECT_TRUE(player.WaitUntil([&] { return Lid("Sad") > 90 && Falling() >= 1; }, 3)) << Lid("Sad");
    player.TakePicture("face_sad_near");

    // Walked off again, her face keeps what it showed, and her tears dry up.
    ASSERT_TRUE(player.WalkNear({6.4f, 0, 0.3f}, 0.5f));
    EXPECT_FALSE(emotions->IsEnabled() || crying->IsEnabled());
    emotions->ResetEmotion();
    player.Wait(3);
    EXPECT_GT(Lid("Sad"), 90) << "its fading waits for the player too";
    EXPECT_EQ(Falling(), 0);
}

}  // namespace
}  // namespace fernwick::test
