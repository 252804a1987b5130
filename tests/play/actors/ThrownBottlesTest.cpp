#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/props/breakables/Breakable.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// Where the player stands to throw: metres from the skater's mouth, and the bearing from the way her body faces,
/// in degrees towards her left; and how far above the mouth the crosshair rests. A throw leaves the hand with a lift,
/// so up close, where the beer is still rising when it arrives, the crosshair rests on her chest; from further off,
/// where it has dropped again, on her face.
struct Throw {
    float distance;
    float bearing;
    float aimAboveMouth;
    std::string_view name;
};

/// A beer thrown through the crosshair at the skater's face, from where a player throws, whatever way her head turns
/// to the player meanwhile.
class ThrownBottles : public testing::WithParamInterface<Throw>, public PlayTest {
protected:
    ThrownBottles() : guest(*Player::Find("Skater").GetComponent<Actor>()) {}

    bool IsKnockedOut() const { return guest.GetModule<StateMachineModule>()->IsState(ActorStates::Knockout); }
    SceneObject& Mouth() const { return *guest.Owner().Find("**/Teeth"); }

    Actor& guest;
};

TEST_P(ThrownBottles, BreakOnTheFaceAndKnockTheGuestOut) {
    const Throw& lob = GetParam();
    const Vec3 mouth = Mouth().Position();
    const Vec3 facing = guest.Owner().Forward();
    const Vec3 away = glm::angleAxis(glm::radians(lob.bearing), Vector::Up) * Vec3(facing.x, 0, facing.z);
    const Vec3 stand = Vec3(mouth.x, 0, mouth.z) + Normalized(away) * lob.distance;

    // The beer is picked up off the floor by the player's feet.
    SceneObject& beer = Spawn(fmt::format(R"({{"prefab": "prefabs/props/bottles#beer", "position": [{}, 0.05, {}]}})",
                                          stand.x - 0.5f * away.x, stand.z - 0.5f * away.z));
    player.PlaceAt(stand + Normalized(away) * 0.2f);
    player.LookAt(beer);
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    player.PlaceAt(stand);
    const auto aim = [&] { return Mouth().Position() + Vec3(0, lob.aimAboveMouth, 0); };
    player.LookAt(aim());
    player.Wait(0.4f);
    player.LookAt(aim());
    // The head keeps turning to the player, and the crosshair stays on its mark until the beer leaves the hand.
    const Ref<SceneObject> aimed = player.ThrowAt(aim);
    EXPECT_TRUE(aimed && aimed->IsChildOf(guest.Owner()))
        << "the crosshair was on " << (aimed ? aimed->Path() : "nothing");

    EXPECT_TRUE(player.WaitUntil([&] { return IsKnockedOut(); }, 2)) << "knocked out";
    EXPECT_TRUE(beer.GetComponent<Breakable>()->IsBreaked()) << "the beer broke on the face";
    player.Wait(1.2f);
    player.LookAt(*guest.Owner().Find("**/Hips"));
    player.Wait(0.1f);
    player.TakePicture(fmt::format("thrown_bottle_{}", lob.name));
}

// Heads turn towards a player who comes near, so from the side the face meets the bottle too.
INSTANTIATE_TEST_SUITE_P(, ThrownBottles,
                         testing::Values(Throw{1.0f, 0, -0.16f, "close"}, Throw{2.0f, 0, -0.26f, "two_metres"},
                                         Throw{3.0f, 0, 0.04f, "three_metres"}, Throw{4.0f, 0, 0.12f, "four_metres"},
                                         Throw{1.5f, 40, -0.28f, "left"}, Throw{2.5f, -45, -0.22f, "right"},
                                         Throw{1.5f, 0, -0.3f, "chin"}, Throw{3.0f, 0, 0.08f, "brow"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace fernwick::test
