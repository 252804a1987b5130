#include "engine/physics/RigidBody.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/texture/Bitmap.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/guns/NailBullet.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The nails that are stuck somewhere.
std::vector<Ref<NailBullet>> StuckNails() {
    std::vector<Ref<NailBullet>> stuck;
    for (const Ref<NailBullet>& nail : FindComponents<NailBullet>())
        if (nail->Owner().IsActive() && nail->IsConnected()) stuck.push_back(nail);
    return stuck;
}

/// The bone of the guest's ragdoll that the object is, if any.
Ref<ActorBone> BoneOf(const Actor& guest, const SceneObject& object) {
    for (const Ref<ActorBone>& bone : guest.GetModule<RagdollModule>()->Bones())
        if (bone && bone->RigidBody() && &bone->RigidBody()->Owner() == &object) return bone;
    return nullptr;
}

/// A nail gun on the janitor's pegboard, where its case's would be once the billiards open it, with the crowd in.
class NailGuns : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    NailGuns() : PlayTest(GetParam(), Crowd::In) {}

    void TakeTheNailGun() {
        Spawn(R"({"name": "NailGun1", "prefab": "prefabs/weapons/nail_gun", "position": [10.8, 1.12, -11.0],
                  "rotation": [0, 180, 0], "components": {"Pickup": {"isFreezeOnSpawn": true}}})");
        player.PlaceAt({9.9f, 0, -11.0f}, 90);
        player.LookAt("NailGun1");
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        ASSERT_TRUE(held && held->Owner().Name() == "NailGun1");
    }
    /// Stands that far west of the guest, facing him, with the crosshair on `at`.
    void AimFrom(float distance, const Actor& guest, const SceneObject& at) {
        player.PlaceAt(Feet(guest) + Vec3(-distance, 0, 0), 90);
        player.Wait(0.3f);
        player.LookAt(at.Position());
        player.Wait(0.05f);
        player.LookAt(at.Position());
    }
    void Fire() {
        player.Press(Verb::Use);
        player.Wait(0.1f);
    }
};
PLAY_BOTH_WAYS(NailGuns);

TEST_P(NailGuns, ANailDownsAGuestAndStaysInTheBoneThroughItsStandUp) {
    TakeTheNailGun();
    Actor& walt = Guest("Walt");
    const SceneObject& chest = *walt.Owner().Find("Body/**/Chest");
    AimFrom(3, walt, chest);
    Fire();

    ASSERT_TRUE(player.WaitUntil([] { return !StuckNails().empty(); }, 1)) << "the nail struck something";
    const Ref<NailBullet> nail = StuckNails().front();
    SceneObject* const parent = nail->Owner().Parent();
    ASSERT_TRUE(parent);
    const Ref<ActorBone> bone = BoneOf(walt, *parent);
    ASSERT_TRUE(bone) << "in one of Walt's bones, not in " << parent->Path();
    EXPECT_TRUE(nail->Rigidbody()->IsKinematic());
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(walt).IsState(ActorStates::Knockout); }, 0.5f)) << "down";
    EXPECT_TRUE(walt.GetTemp(ActorTempValues::IsPlayerCausedKnockout)) << "on the player's account";
    const Vec3 inBone = nail->Owner().LocalPosition();
    player.Wait(0.5f);
    player.TakePicture("guns_nail_in_guest");

    // He gets up again with the nail where it went in.
    ASSERT_TRUE(player.WaitUntil([&] { return Machine(walt).IsState(ActorStates::Standup); }, 20)) << "gets up";
    ASSERT_TRUE(player.WaitUntil([&] { return !Machine(walt).IsState(ActorStates::Standup); }, 10));
    EXPECT_EQ(nail->Owner().Parent(), parent);
    EXPECT_TRUE(nail->IsConnected());
    EXPECT_NEAR(Distance(nail->Owner().LocalPosition(), inBone), 0, 0.001f) << "not moved in the bone";
}

// From across the room at a standing guest's belt, the nail, a little below the aim by then, goes into his hips or a
// thigh and downs him, rather than on between his legs into what stands behind him.
TEST_P(NailGuns, ANailAtAStandingGuestsBeltFromAcrossTheRoomGoesIntoHisHips) {
    TakeTheNailGun();
    Actor& walt = Guest("Walt");
    const SceneObject& hips = *walt.Owner().Find("Body/**/Hips");
    AimFrom(4.5f, walt, hips);
    Fire();
    ASSERT_TRUE(player.WaitUntil([] { return !StuckNails().empty(); }, 1)) << "the nail struck something";
    SceneObject* const parent = StuckNails().front()->Owner().Parent();
    ASSERT_TRUE(parent);
    const Ref<ActorBone> bone = BoneOf(walt, *parent);
    ASSERT_TRUE(bone) << "in Walt, not in " << parent->Path();
    EXPECT_TRUE(bone->Owner().Name() == "HipsBody" || bone->Owner().Name().ends_with("UpperLegBody"))
        << bone->Owner().Name();
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(walt).IsState(ActorStates::Knockout); }, 0.5f)) << "down";
    player.Wait(0.3f);
    player.TakePicture("guns_nail_in_hips");
}

/// The share of the square round the crosshair, as wide as a body at `at`, that shows the gun's pale dust puff in
/// `after` where `before` showed something else.
float PuffOver(const Bitmap& before, const Bitmap& after, Vec3 at) {
    const Camera& camera = *Camera::Main();
    const Vec2 middle{float(after.width) / 2, float(after.height) / 2};
    const float half = Distance(Vec2(camera.WorldToScreenPoint(at)),
                                Vec2(camera.WorldToScreenPoint(at + camera.Owner().Right() * 0.25f)));
    const auto pale = [](Color c) { return c.r > 0.75f && c.g > 0.72f && c.b > 0.68f && c.r - c.b < 0.12f; };
    int inBox = 0, puffed = 0;
    for (int y = int(middle.y - half); y < int(middle.y + half); ++y) {
        for (int x = int(middle.x - half); x < int(middle.x + half); ++x) {
            ++inBox;
            if (pale(after.Pixel(x, y)) && !pale(before.Pixel(x, y))) ++puffed;
        }
    }
    return float(puffed) / float(std::max(inBox, 1));
}

TEST_P(NailGuns, ThePuffAtTheMuzzleLeavesTheGuestInSightAsTheNailStrikes) {
    TakeTheNailGun();
    Actor& walt = Guest("Walt");
    const SceneObject& chest = *walt.Owner().Find("Body/**/Chest");
    AimFrom(4, walt, chest);
    const Bitmap before = player.TakePicture("");
    player.Press(Verb::Use);
    float most = 0;
    for (int look = 0; look < 6; ++look) {
        player.Wait(0.05f);
        most = std::max(most,
                        PuffOver(before, player.TakePicture(fmt::format("guns_nail_puff_{}", look)), chest.Position()));
    }
    EXPECT_LT(most, 0.2f) << "of him hidden by the puff at most";
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(walt).IsState(ActorStates::Knockout); }, 0.5f)) << "down";
}

TEST_P(NailGuns, ANailInTheWallStaysThereAndEachPressFiresOne) {
    TakeTheNailGun();
    // The wall behind the bench, nothing else in the way.
    player.PlaceAt({9.0f, 0, -11.44f}, 180);
    player.LookAt(Vec3(9.0f, 1.5f, -14));
    player.Wait(0.1f);
    Fire();
    Fire();
    ASSERT_TRUE(player.WaitUntil([] { return StuckNails().size() == 2; }, 1)) << "two presses, two nails";
    player.Wait(0.5f);
    for (const Ref<NailBullet>& nail : StuckNails()) {
        EXPECT_LT(nail->Owner().Position().z, -12.4f) << "in the wall";
        EXPECT_NEAR(nail->Owner().Position().y, 1.5f, 0.2f) << "where the crosshair was";
        EXPECT_GT(Dot(nail->Owner().Forward(), Vec3(0, 0, -1)), 0.9f) << "point first";
    }
    player.TakePicture("guns_nails_in_wall");

    // Pulled out of the wall by hand and let go, a nail falls like anything else.
    player.Press(Verb::Grab);
    player.Wait(0.5f);
    ASSERT_FALSE(Get<IHeldItemProvider>().HeldItem()) << "the nail gun is put down";
    Ref<NailBullet> nail = StuckNails().front();
    EXPECT_TRUE(nail->GetComponent<Pickup>()->Arbiter().Holds(PickupHolding::Placed)) << "held still as set down";
    player.PlaceAt({9.0f, 0, -13.2f}, 180);
    player.Wait(0.2f);
    player.LookAt(nail->Owner());
    player.Wait(0.1f);
    // Where the two went in at one spot the second is stuck in the first, and it is the one that the hand takes.
    for (const Ref<NailBullet>& other : StuckNails()) {
        if (Get<ItemFinderService>().LookAtObject().Get() == &other->Owner()) nail = other;
    }
    player.Press(Verb::Grab);
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
            return held && &held->Owner() == &nail->Owner();
        },
        1))
        << "the nail is in the hand";
    player.Wait(0.3f);
    player.Press(Verb::Grab);
    EXPECT_TRUE(player.WaitUntil([&] { return nail->Owner().Position().y < 0.2f; }, 2))
        << "on the floor, not hanging where it was let go: " << nail->Owner().Position().y;
    EXPECT_FALSE(nail->Rigidbody()->IsKinematic());
}

}  // namespace
}  // namespace fernwick::test
