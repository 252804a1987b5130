#include "engine/animation/Animator.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class Scenery : public PlayTest {};

TEST_F(Scenery, TheFishTurnWhileThePlayerWatchesAndRestWhileTheTankIsOutOfSight) {
    SceneObject& tank = Player::Find("Aquarium/Tank");
    Animator& fish = *tank.GetComponent<Animator>();
    const auto turned = [&] { return fish.CurrentState(0).normalizedTime; };
    // Face to face with the glass, where the bubbles rise.
    const Vec3 water = Player::Find("Aquarium/Bubbles").Position() + Vec3(0, 0.4f, 0);
    player.PlaceAt(Flat(water) + Vec3(2.6f, 0, 0));
    player.LookAt(water);
    // They swim from the start, and go on in view once they have had time to settle.
    player.Wait(1.5f);
    const float seen = turned();
    EXPECT_GT(seen, 0);
    player.Wait(2);
    EXPECT_NEAR(turned() - seen, 2.0f / 48, 0.01f) << "two seconds of the round";
    Player::TakePicture("fish");

    // With the player's back to the tank they stay where they are, and swim on from there once it is seen again.
    player.Turn({180, 0});
    player.Wait(0.2f);
    const float left = turned();
    player.Wait(3);
    EXPECT_FLOAT_EQ(turned(), left);
    player.Turn({180, 0});
    player.Wait(1);
    EXPECT_NEAR(turned() - left, 0.8f / 48, 0.01f);
}

// What stands on a floor stands on it: a slit of a centimetre or two beneath a fixture is where a rolling bottle, a
// dropped coin or a guest's foot goes in and sticks. Every flat underside of the fixed scenery is looked at, point by
// point, and wherever nothing else fills the space beneath it, the floor or the stage beneath must touch it.
TEST_F(Scenery, NothingFixedHoversJustAboveTheFloorOrTheStage) {
    constexpr float Slit = 0.004f;  // metres: anything thinner than this is flush
    constexpr float Lowest = 0.5f;  // the floors and the stage lie below this; window sills and shelves above it
    constexpr int Across = 8;       // points on each side of an underside
    const QueryFilter solid{LayerMask::Everything, Triggers::Ignore};
    std::map<std::string, float> hovering;
    for (const Ref<Collider>& collider : FindComponents<Collider>()) {
        if (!collider->Owner().IsActive() || !collider->IsEnabled() || collider->IsTrigger()) continue;
        // The scenery, as the walkable ground is built from it: what has no body, or a body held still, as a stand's
        // jointed post.
        const Ref<PhysicsBody> body = collider->AttachedBody();
        const auto* link = dynamic_cast<const ArticulationBody*>(body.Get());
        const bool heldStill = link && link->IsRoot() && link->IsImmovable();
        if ((body && !heldStill) || dynamic_cast<const CharacterController*>(collider.Get())) continue;
        const Bounds bounds = collider->WorldBounds();
        if (bounds.Min().y > Lowest) continue;
        const Vec3 from = bounds.Min() + Vec3(0.002f, -0.1f, 0.002f);
        const Vec3 span = bounds.Size() - Vec3(0.004f, 0, 0.004f);
        for (int i = 0; i <= Across; ++i) {
            for (int k = 0; k <= Across; ++k) {
                const Ray up{from + Vec3(span.x * i / Across, 0, span.z * k / Across), Vector::Up};
                const std::optional<RaycastHit> underside = collider->Raycast(up, 0.2f);
                if (!underside || underside->normal.y > -0.99f) continue;  // sloping, as a leaning ladder
                const Vec3 below = underside->point - Vec3(0, 0.0005f, 0);
                std::array<Ref<Collider>, 4> inside;
                const int count = Physics::OverlapSphere(below, 0.0002f, inside, solid);
                if (std::any_of(inside.begin(), inside.begin() + count,
                                [&](const auto& other) { return other != collider; }))
                    continue;
                const std::optional<RaycastHit> floor = Physics::Raycast({below, -Vector::Up}, 0.065f, solid);
                if (!floor || floor->distance < Slit || floor->normal.y < 0.99f || floor->collider->AttachedBody())
                    continue;
                // Of a room: its own floor, or the stage, which is the hall's.
                const std::string under = floor->collider->Owner().Path();
                if (!under.starts_with("Club/") || under.find("/Shell") == std::string::npos) continue;
                float& widest = hovering[collider->Owner().Path()];
                widest = std::max(widest, floor->distance);
            }
        }
    }
    std::string found;
    for (const auto& [path, gap] : hovering) found += fmt::format("\n  {} by {:.3f} m", path, gap);
    EXPECT_TRUE(hovering.empty()) << found;
}

// The tops of the rooms' ceilings are as flat and as open as any floor, but nobody is meant to walk there: a guest who
// got up, or was led, onto one would stand on the roof of the club for good.
TEST_F(Scenery, TheWalkableGroundStaysBelowTheCeilings) {
    constexpr float Lowest = 3;  // metres: the lowest rooms' ceilings; the stage is the highest ground below them
    const NavMesh* mesh = Navigation::GetMesh();
    ASSERT_NE(mesh, nullptr);
    int high = 0;
    std::string some;
    for (const NavWall& wall : mesh->Walls()) {
        if (std::max(wall.from.y, wall.to.y) < Lowest) continue;
        if (++high <= 5) some += fmt::format("\n  {:.2f} to {:.2f}", wall.from, wall.to);
    }
    EXPECT_EQ(high, 0) << "edges of walkable ground up there, such as:" << some;
    // From the top of the hall's ceiling over the dance floor, or of the janitor's room's, the nearest ground is the
    // floor beneath, when any is near enough.
    for (const Vec3& roof : {Vec3(0, 5.52f, 0), Vec3(7, 3.52f, -11)}) {
        const std::optional<NavPoint> ground = Navigation::Nearest(roof, {.maxDistance = 4});
        EXPECT_TRUE(!ground || ground->position.y < 1) << fmt::format("{:.2f}", ground->position);
    }
}

}  // namespace
}  // namespace fernwick::test
