#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/actors/framework/Actor.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class Hair : public PlayTest {};

// The sailor wears a ponytail. The player steps across in front of it, and it turns its head to follow.
TEST_F(Hair, LongHairSwingsWhenAGuestTurnsItsHead) {
    Actor& sailor = *Player::Find("Sailor").GetComponent<Actor>();
    const SceneObject& head = *sailor.Owner().Find("Body/**/Head");
    const Ref<SkinnedMeshRenderer> mesh = sailor.Owner().Find("Body/Mesh_LOD0")->GetComponent<SkinnedMeshRenderer>();
    const auto shake = [&] { return Length(Vec3(mesh->SharedMaterial()->GetVector("_HairShakeOffset"))); };
    const Vec3 front = head.Position() + sailor.MoveableTransform().Forward() * 1.3f;
    const Vec3 right = sailor.MoveableTransform().Right();
    player.PlaceAt(front + right * 1.2f + Vec3(0, -1.6f, 0), 0);
    player.LookAt(head);
    player.Wait(1.5f);
    player.PlaceAt(front - right * 1.2f + Vec3(0, -1.6f, 0), 0);
    player.LookAt(head);
    float most = 0;
    for (int frame = 0; frame < 40; ++frame) {
        player.Wait(1.0f / 30);
        most = Max(most, shake());
        if (frame < 12 && frame % 2 == 0) player.TakePicture(fmt::format("hair_{}", frame / 2));
    }
    // The tail lags about as far behind the head as the head moves in a tenth of a second.
    EXPECT_GT(most, 0.05f);
}

}  // namespace
}  // namespace fernwick::test
