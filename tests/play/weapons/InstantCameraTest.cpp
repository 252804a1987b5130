#include "engine/render/pipeline/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/scene/Engine.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/polaroid/Polaroid.h"
#include "play/support/Buttons.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// How many of a picture's pixels differ visibly from its first one: a photo of a room has many, a blank card none.
int Detail(const Bitmap& picture) {
    int differing = 0;
    const Color first = picture.Pixel(0, 0);
    for (int y = 0; y < picture.height; y += 4) {
        for (int x = 0; x < picture.width; x += 4)
            differing += MaxComponent(Abs(picture.Pixel(x, y).Rgb() - first.Rgb())) > 0.1f;
    }
    return differing;
}

/// The instant camera from the money pack's case in the janitor's room, turned on the room.
template <class Base>
class WithTheCamera : public Base {
protected:
    Ref<SceneObject> Held() const {
        const Ref<Component> held = Base::template Get<IHeldItemProvider>().HeldItem().template As<Component>();
        return held ? Ref<SceneObject>(held->Owner()) : Ref<SceneObject>();
    }
    void TakeTheCamera() {
        Player& player = this->player;
        const SceneObject& inCase = Player::Find("Cases/Money/Reward");
        player.PlaceAt(inCase.Position() + Vec3(1.35f, -inCase.Position().y, 0), 270);
        player.Wait(0.1f);
        player.LookAt(inCase);
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        ASSERT_TRUE(Held() && Held() == &inCase);
        camera = Held()->template GetComponent<Polaroid>();
        player.PlaceAt({7.5f, 0, -11.0f}, 90);
        player.LookAt(Vec3{10.5f, 1.0f, -11.0f});
        player.Wait(0.2f);
    }

    Ref<Polaroid> camera;
};

using InstantCameras = WithTheCamera<PlayTest>;

TEST_F(InstantCameras, HeldASecondItPrintsACardThatTheNextUsePutsInTheHandWithWhatItSaw) {
    TakeTheCamera();
    EXPECT_TRUE(camera->IsLiveViewOn()) << "held, its lens looks out";
    const Ref<MeshRenderer> screen = camera->Owner().Find("Screen")->GetComponent<MeshRenderer>();
    EXPECT_TRUE(screen->IsEnabled()) << "and its screen shows what it sees";
    EXPECT_EQ(screen->Properties().GetTexture("_BaseMap"), camera->LiveView());
    player.TakePicture("gadgets_camera_live_view");
    // Pictures are what draw a frame here, and the lens's view with it.
    EXPECT_GT(Detail(camera->LiveView()->Read()), 100) << "the room, on the screen";
    // Let go of the button too soon, no photo.
    player.Hold(Verb::Use);
    player.Wait(0.5f);
    player.Release(Verb::Use);
    player.Wait(1);
    EXPECT_FALSE(camera->IsCapturing());
    EXPECT_FALSE(camera->IsPhotoReady());

    player.Hold(Verb::Use);
    player.Wait(1.1f);
    player.Release(Verb::Use);
    EXPECT_TRUE(camera->IsCapturing()) << "clicked after a second";
    EXPECT_FALSE(camera->IsLiveViewOn());
    player.Wait(0.05f);
    EXPECT_FALSE(screen->IsEnabled()) << "the screen goes dark as it prints";
    player.Wait(0.5f);
    player.TakePicture("gadgets_camera_printing");
    EXPECT_FALSE(camera->IsPhotoReady()) << "the card is still coming out";
    player.Wait(0.6f);
    EXPECT_TRUE(camera->IsPhotoReady());
    const Asset<RenderTexture> photo = camera->Photo();
    ASSERT_TRUE(photo);
    EXPECT_GT(Detail(photo->Read()), 200) << "a picture of the room";

    player.Press(Verb::Use);
    player.Wait(0.8f);
    ASSERT_TRUE(Held());
    const Ref<Photocard> card = Held()->GetComponent<Photocard>();
    ASSERT_TRUE(card) << "the card is in the hand";
    EXPECT_EQ(card->Photo(), photo) << "with the camera's picture on it";
    EXPECT_FALSE(camera->IsPhotoReady());
    player.LookAt(player.Position() + Vec3(1, 1.2f, 0));
    player.Wait(0.2f);
    player.TakePicture("gadgets_camera_card");
}

TEST_F(InstantCameras, DroppedWhilePrintingThePhotoIsLost) {
    TakeTheCamera();
    player.Hold(Verb::Use);
    player.Wait(1.1f);
    player.Release(Verb::Use);
    ASSERT_TRUE(camera->IsCapturing());
    player.LookAt(player.Position() + Vec3(1.5f, -0.5f, 0));
    player.Press(Verb::Grab);
    player.Wait(0.3f);
    EXPECT_FALSE(Held());
    EXPECT_FALSE(camera->IsCapturing());
    EXPECT_FALSE(camera->Photo());
    player.Wait(1);
    EXPECT_FALSE(camera->IsPhotoReady()) << "nothing comes out";
    EXPECT_FALSE(camera->IsLiveViewOn()) << "nor does it look out, lying there";
    EXPECT_FALSE(camera->Owner().Find("Screen")->GetComponent<MeshRenderer>()->IsEnabled());
}

/// Where a stretch of finger first comes between the eyes and the picture, if it does: the bone with the flesh round
/// it, so that a picture held inside the fist counts too. The picture's square is the quad's, its front the quad's
/// front.
std::optional<Vec3> OverThePicture(const SceneObject& picture, Vec3 eye, Vec3 from, Vec3 to) {
    constexpr int Steps = 8;
    constexpr float Flesh = 0.012f;
    const Vec3 front = picture.Rotation() * Vector::Back;
    for (int step = 0; step <= Steps; ++step) {
        Vec3 bone = Lerp(from, to, float(step) / Steps);
        bone += Normalized(eye - bone) * Flesh;
        const float boneAhead = Dot(bone - picture.Position(), front);
        const float eyeAhead = Dot(eye - picture.Position(), front);
        if (boneAhead <= 0 || boneAhead >= eyeAhead) continue;
        const Vec3 onThePicture = eye + (bone - eye) * (eyeAhead / (eyeAhead - boneAhead));
        const Vec3 local = picture.InverseTransformPoint(onThePicture);
        if (Abs(local.x) < 0.5f && Abs(local.y) < 0.5f) return bone;
    }
    return std::nullopt;
}

/// Where a unit quad, such as a picture's, lies on the screen: the box round its corners.
Rect OnScreen(const SceneObject& quad) {
    Vec2 least{Infinity, Infinity}, most{-Infinity, -Infinity};
    for (const Vec2& corner : {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f), Vec2(-0.5f, 0.5f), Vec2(0.5f, 0.5f)}) {
        const Vec2 pixel = Camera::Main()->WorldToScreenPoint(quad.TransformPoint({corner.x, corner.y, 0}));
        least = Min(least, pixel);
        most = Max(most, pixel);
    }
    return Rect::FromMinMax(least, most);
}

/// The photo card that the camera hands over, as the player holds it to look at it.
class HeldPhotos : public WithTheCamera<BothWaysTest> {
protected:
    Ref<SceneObject> TakeAPhotoAndTheCard() {
        TakeTheCamera();
        player.Hold(Verb::Use);
        player.Wait(1.1f);
        player.Release(Verb::Use);
        player.Wait(1.2f);
        player.Press(Verb::Use);
        player.Wait(0.8f);
        return Held() && Held()->GetComponent<Photocard>() ? Held() : Ref<SceneObject>();
    }
};
PLAY_BOTH_WAYS(HeldPhotos);

TEST_P(HeldPhotos, TheCardIsHeldUpWithItsPictureToTheEyesAndNoFingerAcrossIt) {
    const Ref<SceneObject> card = TakeAPhotoAndTheCard();
    ASSERT_TRUE(card) << "the card is in the hand";
    const SceneObject& picture = *card->Find("Picture");
    constexpr std::array<std::array<const char*, 3>, 4> Fingers{{{"RightThumb1", "RightThumb2", "RightThumbTip"},
                                                                 {"RightIndex1", "RightIndex2", "RightIndexTip"},
                                                                 {"RightMiddle1", "RightMiddle2", "RightMiddleTip"},
                                                                 {"RightRing1", "RightRing2", "RightRingTip"}}};
    const auto boneAt = [&](const char* name) { return player.Body().Find(fmt::format("**/{}", name))->Position(); };
    const Rect screen = Rect::FromMinMax({0, 0}, Vec2(Engine::Current().ScreenSize()));
    // Looking level, and a little down and up, as one who looks at a photo while walking does.
    for (const float pitch : {0.0f, -25.0f, 20.0f}) {
        const std::string look = fmt::format("looking {}° up", pitch);
        player.LookAt(player.EyePosition() + Vec3(1, std::tan(pitch * DegToRad), 0));
        player.Wait(0.4f);
        const Vec3 eye = player.EyePosition();
        const Vec3 toEye = eye - picture.Position();
        EXPECT_GT(Dot(Normalized(toEye), picture.Rotation() * Vector::Back), std::cos(30 * DegToRad))
            << look << ": the picture faces the eyes";
        const float side = Distance(picture.TransformPoint({-0.5f, 0, 0}), picture.TransformPoint({0.5f, 0, 0}));
        const float degrees = 2 * std::atan(side / 2 / Length(toEye)) * RadToDeg;
        EXPECT_GT(degrees, 9.0f) << look << ": big enough to see what is on it";
        const Rect shown = OnScreen(picture);
        EXPECT_EQ(shown.Intersection(screen), shown) << look << ": all of it on the screen";
        for (const auto& finger : Fingers) {
            for (size_t bone = 0; bone + 1 < finger.size(); ++bone) {
                const auto over = OverThePicture(picture, eye, boneAt(finger[bone]), boneAt(finger[bone + 1]));
                EXPECT_FALSE(over) << look << ": " << finger[bone] << " lies across the picture";
            }
        }
        if (player.Mode() == InputMode::Touch) {
            EXPECT_EQ(ButtonsOver(shown), std::vector<std::string>()) << look << ": buttons over the picture";
        }
    }
    player.LookAt(player.EyePosition() + Vec3(1, 0, 0));
    player.Wait(0.3f);
    player.TakePicture(fmt::format("gadgets_camera_card_held_{}", EnumName(player.Mode())));
    // Held so, it still flies off when thrown.
    const Vec3 before = card->Position();
    player.Press(Verb::Throw);
    EXPECT_TRUE(player.WaitUntil([&] { return !Held(); }, 1)) << "thrown";
    player.Wait(0.1f);
    EXPECT_GT(Distance(card->Position(), before), 0.3f) << "and away from the hand";
}

/// The camera held, its screen on its back to the eyes.
class HeldCameras : public WithTheCamera<BothWaysTest> {};
PLAY_BOTH_WAYS(HeldCameras);

// What the lens sees shows on the screen on the camera's back as the player holds it up to aim: the whole screen on
// the screen and, by touch, under none of the buttons, looking level and a little down and up.
TEST_P(HeldCameras, ItsLiveViewIsInSightClearOfTheButtons) {
    TakeTheCamera();
    const SceneObject& screen = *camera->Owner().Find("Screen");
    const Rect whole = Rect::FromMinMax({0, 0}, Vec2(Engine::Current().ScreenSize()));
    for (const float pitch : {0.0f, -25.0f, 20.0f}) {
        const std::string look = fmt::format("looking {}° up", pitch);
        player.LookAt(player.EyePosition() + Vec3(1, std::tan(pitch * DegToRad), 0));
        player.Wait(0.4f);
        ASSERT_TRUE(camera->IsLiveViewOn());
        const Rect shown = OnScreen(screen);
        EXPECT_EQ(shown.Intersection(whole), shown) << look << ": all of the screen in sight";
        if (player.Mode() == InputMode::Touch) {
            EXPECT_EQ(ButtonsOver(shown), std::vector<std::string>()) << look << ": buttons over the live view";
        }
    }
    player.LookAt(player.EyePosition() + Vec3(1, 0, 0));
    player.Wait(0.3f);
    player.TakePicture(fmt::format("gadgets_camera_live_view_held_{}", EnumName(player.Mode())));
}

}  // namespace
}  // namespace fernwick::test
