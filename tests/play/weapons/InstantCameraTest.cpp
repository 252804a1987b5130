#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/texture/RenderTexture.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/polaroid/Polaroid.h"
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
class InstantCameras : public PlayTest {
protected:
    Ref<SceneObject> Held() const {
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        return held ? Ref<SceneObject>(held->Owner()) : Ref<SceneObject>();
    }
    void TakeTheCamera() {
        const SceneObject& inCase = Player::Find("Cases/Money/Reward");
        player.PlaceAt(inCase.Position() + Vec3(1.35f, -inCase.Position().y, 0), 270);
        player.Wait(0.1f);
        player.LookAt(inCase);
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        ASSERT_TRUE(Held() && Held() == &inCase);
        camera = Held()->GetComponent<Polaroid>();
        player.PlaceAt({7.5f, 0, -11.0f}, 90);
        player.LookAt(Vec3{10.5f, 1.0f, -11.0f});
        player.Wait(0.2f);
    }

    Ref<Polaroid> camera;
};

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

}  // namespace
}  // namespace fernwick::test
