#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "play/support/VomitingGuestTest.h"

namespace fernwick::test {
namespace {

float Shape(const Actor& guest, std::string_view channel) {
    const auto face = guest.Owner().Find("Body/Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>();
    return face->BlendShapeWeight(face->BlendShapeIndex(channel));
}

/// The player stands before a punk in the hall who throws up now and then, and watches its face.
class PukingFace : public VomitingGuestTest {
protected:
    PukingFace() : VomitingGuestTest({3, 0, -0.3f}) {}
};

TEST_F(PukingFace, TheCheeksFillOnTheHeaveAndEmptyAsItThrowsUp) {
    const SceneObject& head = *guest->Owner().Find("Body/**/Head");
    ASSERT_TRUE(player.WaitUntil([&] { return Vomits(); }, 5));
    const Vec3 front = Flat(head.Position() + guest->MoveableTransform().Forward() * 1.5f);
    player.PlaceAt(front);
    float fullest = 0;
    for (int frame = 0; frame < 70; ++frame) {
        player.LookAt(head);
        player.Wait(1 / 60.0f);
        const float cheeks = Shape(*guest, "BlowCheek");
        if (cheeks > 80 && fullest <= 80) Player::TakePicture("cheeks_full");
        fullest = Max(fullest, cheeks);
    }
    EXPECT_GT(fullest, 80);
    // Once the puke comes, the cheeks are empty again.
    ASSERT_TRUE(player.WaitUntil([&] { return vomit->TargetDirt() && vomit->TargetDirt()->IsInitialized(); }, 20));
    player.Wait(0.5f);
    EXPECT_LT(Shape(*guest, "BlowCheek"), 5);
    Player::TakePicture("cheeks_empty");
}

}  // namespace
}  // namespace fernwick::test
