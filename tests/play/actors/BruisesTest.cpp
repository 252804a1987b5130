/*
 * Punches one guest's head and checks that its paint texture exists only afterwards and holds
 * darkened pixels, while the other paintables still have none. The closing close-up is only a
 * picture, with no expectation on it.
 */
#include "game/actors/framework/Actor.h"
#include "game/actors/paint/ActorPaintable.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

using Bruises = PlayTest;

/// The pixels of a body's paint that a bruise has darkened.
int Bruised(ActorPaintable& paintable) {
    const Bitmap paint = paintable.PaintTexture()->Read();
    int bruised = 0;
    // Steps four bytes to a pixel and tests the third: 199 counts as bruised, 200 does not.
    for (size_t pixel = 0; pixel < paint.bytes.size(); pixel += 4) bruised += paint.bytes[pixel + 2] < 200;
    return bruised;
}

TEST_F(Bruises, APunchBruisesThatGuestAloneAndMakesItsPaintOnlyThen) {
    const std::vector<Ref<ActorPaintable>> paintables = FindComponents<ActorPaintable>();
    ASSERT_GT(paintables.size(), 3u);
    for (const Ref<ActorPaintable>& paintable : paintables) EXPECT_FALSE(paintable->HasPaintTexture());

    const SceneObject& sailor = Player::Find("Sailor");
    const Ref<ActorPaintable> skin = sailor.Find("Body/Mesh_LOD0")->GetComponent<ActorPaintable>();
    const SceneObject& head = *sailor.Find("Body/**/Head");
    player.PlaceAt(head.Position() + Vec3(0, -1.6f, -0.75f), 0);
    player.LookAt(head.Position() + Vec3(0, 0.1f, 0));
    player.Wait(0.3f);
    player.Press(Verb::Hit);
    player.Wait(0.5f);
    player.TakePicture("bruised_punch");

    // Asserted rather than expected, since Bruised reads through the texture and must not run
    // without one.
    ASSERT_TRUE(skin->HasPaintTexture());
    EXPECT_GT(Bruised(*skin), 20);
    for (const Ref<ActorPaintable>& paintable : paintables) {
        if (paintable != skin) {
            EXPECT_FALSE(paintable->HasPaintTexture()) << paintable->Owner().Path();
        }
    }

    // Up close, once it has turned back to the bar.
    player.Wait(1.5f);
    // The head's position is read afresh, as it may have moved since the punch; the player now
    // stands 0.2 m nearer.
    player.PlaceAt(head.Position() + Vec3(0, -1.6f, -0.55f), 0);
    player.LookAt(head.Position());
    player.Wait(0.2f);
    player.TakePicture("bruised");
}

}  // namespace
}  // namespace fernwick::test
