#include <algorithm>
#include <limits>
#include <map>

#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/pigeon/Pigeon.h"
#include "game/weapons/pigeon/Poop.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The pigeon from its cage behind the chain across the street door.
class Pigeons : public BothWaysTest {};
PLAY_BOTH_WAYS(Pigeons);

TEST_P(Pigeons, HeldOnUseItBombsTheCrosshairFiveTimesASecond) {
    SceneObject& bird = Player::Find("Props/Entrance/Pigeon1");
    player.PlaceAt({0.6f, 0, -9.7f}, 180);
    player.Wait(0.1f);
    player.LookAt(bird);
    player.Wait(0.2f);
    player.TakePicture("gadgets_pigeon_cage");
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
    ASSERT_TRUE(held && &held->Owner() == &bird);
    Pigeon& pigeon = *bird.GetComponent<Pigeon>();

    // A spot on the floor three metres off.
    player.PlaceAt({0, 0, -8.2f}, 180);
    const Vec3 spot{0.2f, -0.02f, -10.4f};
    player.LookAt(spot);
    player.Wait(0.3f);
    const Vec3 aim = pigeon.AimPoint();
    EXPECT_LT(Distance(aim, spot), 0.15f) << "the crosshair's point";
    const int before = pigeon.Volleys();
    const SkinnedMeshRenderer& body = *bird.Find("Body")->GetComponent<SkinnedMeshRenderer>();
    EXPECT_FLOAT_EQ(body.BlendShapeWeight(0), 0) << "not squeezed before use";
    // Where each dropping lands, noted on the frame it does: the next volleys knock those already down along the
    // floor, a sixth volley, dropped as Use comes up, is still on its way down when the last look is taken, and the
    // first shrink away a second after they landed.
    std::map<const Poop*, Vec3> landings;
    const auto noteLandings = [&] {
        bool falling = false;
        for (const Ref<Poop>& poop : FindComponents<Poop>()) {
            if (!poop->Owner().IsActive()) continue;
            if (poop->WasCollided()) {
                landings.try_emplace(poop.Get(), poop->Owner().Position());
            } else {
                falling = true;
            }
        }
        return falling;
    };
    const auto watch = [&](float seconds) {
        static_cast<void>(player.WaitUntil(
            [&] {
                static_cast<void>(noteLandings());
                return false;
            },
            seconds));
    };
    player.Hold(Verb::Use);
    watch(0.6f);
    EXPECT_FLOAT_EQ(body.BlendShapeWeight(0), 100) << "squeezed in the hand while it bombs";
    player.TakePicture("gadgets_pigeon_bombing");
    watch(0.4f);
    player.Release(Verb::Use);
    const int volleys = pigeon.Volleys() - before;
    EXPECT_GE(volleys, 5);
    EXPECT_LE(volleys, 6) << "one every 0.2 s";
    watch(0.4f);
    EXPECT_FLOAT_EQ(body.BlendShapeWeight(0), 0) << "let go of, it puffs back out";
    player.TakePicture("gadgets_pigeon_droppings");
    EXPECT_TRUE(player.WaitUntil([&] { return !noteLandings(); }, 0.6f)) << "all down";
    const auto landed = int(landings.size());
    const auto near =
        int(std::ranges::count_if(landings, [&](const auto& each) { return Distance(each.second, aim) < 0.3f; }));
    EXPECT_GE(landed, volleys) << "one or two a volley";
    EXPECT_GE(near, landed - 1) << "on the spot";
    // Half a second after they land they shrink away.
    player.Wait(1.5f);
    for (const Ref<Poop>& poop : FindComponents<Poop>()) EXPECT_FALSE(poop->Owner().IsActive());
    player.Wait(0.5f);
    player.Press(Verb::Use);
    player.Wait(0.05f);
    EXPECT_EQ(pigeon.Volleys() - before, volleys + 1) << "a tap after a pause drops at once";
}

/// Every vertex of the meshes drawn for `object` as they stand, a skinned one's in its present pose, in the space of
/// `in`.
template <class Each>
void ForEachVertex(const SceneObject& object, const SceneObject& in, Each each) {
    for (const auto& renderer : object.GetComponentsInChildren<Renderer>()) {
        Mesh posed;
        const Mesh* mesh = renderer->BoundsMesh();
        if (const Ref<SkinnedMeshRenderer> skinned = renderer.As<SkinnedMeshRenderer>()) {
            skinned->BakeMesh(posed);
            mesh = &posed;
        }
        if (!mesh) continue;
        const Mat4& place = renderer->Owner().LocalToWorld();
        for (const Vec3& vertex : mesh->Contents().Positions()) {
            each(in.InverseTransformPoint(TransformPoint(place, vertex)));
        }
    }
}

class CagedPigeons : public PlayTest {};

// On its perch, the whole bird is inside its cage, from its beak to the tip of its tail: nearer the cage's middle than
// its ring of bars, over the cage's floor and under the dome.
TEST_F(CagedPigeons, NoneOfItPassesTheBars) {
    constexpr float Floor = 0.89f;
    const SceneObject& cage = Player::Find("Props/Entrance/PigeonCage");
    const SceneObject& bird = Player::Find("Props/Entrance/Pigeon1");
    player.Wait(0.2f);
    // The bars are as far out as the ring that runs round their middle; over the middle, the dome's underside.
    float bars = std::numeric_limits<float>::max(), dome = bars;
    ForEachVertex(cage, cage, [&](Vec3 at) {
        const float out = Length(Vec2(at.x, at.z));
        if (at.y > 1.0f && at.y < 1.1f && out > 0.1f) bars = std::min(bars, out);
        if (at.y > 1.0f && out < 0.05f) dome = std::min(dome, at.y);
    });
    ASSERT_LT(bars, 1.0f);
    float out = 0, low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    ForEachVertex(bird, cage, [&](Vec3 at) {
        out = std::max(out, Length(Vec2(at.x, at.z)));
        low = std::min(low, at.y);
        high = std::max(high, at.y);
    });
    EXPECT_LT(out, bars) << "the farthest of it from the cage's middle, and the bars";
    EXPECT_GE(low, Floor);
    EXPECT_LT(high, dome);
}

}  // namespace
}  // namespace fernwick::test
