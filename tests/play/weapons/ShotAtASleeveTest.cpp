#include "engine/physics/Physics.h"
#include "game/actors/body/freeze/FreezModule.h"
#include "game/actors/references/HitRecieverBase.h"
#include "play/support/Guests.h"
#include "play/weapons/PegboardGun.h"

namespace fernwick::test {
namespace {

/// A guest is drawn a little beyond its bones' colliders; a player who has the crosshair on the sleeve of a guest's
/// upper arm, a step before him, shoots him, though the ray itself passes the bone by.
class ShotsAtASleeve : public PegboardGunTest {
protected:
    ShotsAtASleeve() : PegboardGunTest(Crowd::In) {}

    static bool MeetsHim(const Actor& guest, Vec3 from, Vec3 to) {
        const std::optional<RaycastHit> hit =
            Physics::Raycast(Ray::Between(from, to), 10, {LayerMask::Of({"ActorBodies"}), Triggers::Ignore});
        return hit && hit->collider->Owner().IsChildOf(guest.Owner());
    }
    /// A step west of the guest, with the crosshair a centimetre and a half past the outer side of his upper arm's
    /// collider, where the sleeve is drawn.
    void AimAtTheSleeve(const Actor& guest) {
        player.PlaceAt(Feet(guest) + Vec3(-1.2f, 0, 0), 90);
        player.Wait(0.1f);
        const Vec3 eye = Player::Find("Player/Janitor/Head/Camera").Position();
        const Vec3 arm = guest.Owner().Find("**/LeftUpperArmBody")->Position();
        Vec3 outwards = Normalized(Cross(Vector::Up, arm - eye));
        if (Dot(outwards, arm - guest.Owner().Find("**/SpineBody")->Position()) < 0) outwards = -outwards;
        float edge = 0;
        while (edge < 0.3f && MeetsHim(guest, eye, arm + outwards * edge)) edge += 0.002f;
        ASSERT_GT(edge, 0.0f) << "the ray at the arm's middle meets it";
        const Vec3 sleeve = arm + outwards * (edge + 0.015f);
        ASSERT_FALSE(MeetsHim(guest, eye, sleeve)) << "the crosshair's ray passes the bone by";
        player.LookAt(sleeve);
    }
};
PLAY_BOTH_WAYS(ShotsAtASleeve);

TEST_P(ShotsAtASleeve, TheFreezeRayIcesHim) {
    ASSERT_TRUE(Take("Props/Janitor/KreoGun1"));
    Actor& walt = Guest("Walt");
    AimAtTheSleeve(walt);
    player.Hold(Verb::Use);
    player.Wait(0.5f);
    player.TakePicture("guns_freeze_ray_on_a_sleeve");
    EXPECT_GT(walt.GetModule<FreezModule>()->FrozenProgress(), 0.2f);
    player.Release(Verb::Use);
}

TEST_P(ShotsAtASleeve, ThePistolHitsHim) {
    ASSERT_TRUE(Take("Props/Janitor/Pistol1"));
    Actor& walt = Guest("Walt");
    int hits = 0;
    for (const Ref<HitRecieverBase>& bone : walt.Owner().GetComponentsInChildren<HitRecieverBase>())
        bone->OnHit.Add([&hits](const HitParam& hit) { hits += hit.impactType == ImpactType::Gun; });
    AimAtTheSleeve(walt);
    player.Press(Verb::Use);
    player.Wait(0.3f);
    EXPECT_EQ(hits, 1);
}

}  // namespace
}  // namespace fernwick::test
