#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/HitRecieverBase.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/damage/GunHit.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/guns/Pistol.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"
#include "play/support/Taking.h"
#include "support/AllocationCounter.h"

namespace fernwick::test {
namespace {

int StateOf(const Actor& guest) { return Machine(guest).CurrentStateID(); }

/// Counts in `hits` the shots that meet any of the guest's bones.
void CountShots(const Actor& guest, int& hits) {
    for (const Ref<HitRecieverBase>& bone : guest.Owner().GetComponentsInChildren<HitRecieverBase>())
        bone->OnHit.Add([&hits](const HitParam& hit) { hits += hit.impactType == ImpactType::Gun; });
}

/// His chest, which stops a shot while he stands; his hips do not.
Vec3 ChestOf(const Actor& guest) { return guest.Owner().Find("**/SpineBody")->Position() + Vec3(0, 0.25f, 0); }

/// The pistol from the janitor's workbench, fired at the guests by the bar on a night with the crowd in, whose
/// notice board carries the shot to whoever is near.
class Pistols : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    Pistols() : PlayTest(GetParam(), Crowd::In) {}

    void TakeThePistol() { ASSERT_TRUE(Take(player, "Props/Janitor/Pistol1", {9.8f, 0, -11.44f}, 90)); }
    void Fire() {
        player.Press(Verb::Use);
        player.Wait(0.1f);
    }
    /// The marks the shots have left.
    static std::vector<Vec3> Marks() {
        std::vector<Vec3> marks;
        for (const SceneObject* mark : Player::Find("PistolDecalFx").Children())
            if (const auto particles = mark->GetComponent<ParticleSystem>(); particles && particles->IsPlaying())
                marks.push_back(mark->Position());
        return marks;
    }
};
PLAY_BOTH_WAYS(Pistols);

TEST_P(Pistols, AHeadShotFoldsAGuestAndTheCrowdNearbyTakesFright) {
    TakeThePistol();
    Actor& sailor = Guest("Sailor");
    const Actor& hostess = Guest("Hostess");
    const Actor& lawyer = Guest("Lawyer");
    player.PlaceAt(Feet(sailor) + Vec3(-3, 0, 0), 90);
    player.Wait(0.3f);
    const auto head = [&] { return sailor.Owner().Find("Body/**/Head")->Position() + Vec3(0, 0.05f, 0); };
    player.LookAt(head());
    player.Wait(0.1f);
    player.LookAt(head());
    Fire();

    EXPECT_TRUE(player.WaitUntil([&] { return StateOf(sailor) == int(ActorStates::Knockout); }, 1)) << "folded";
    // The hostess, a coward less than 5 m from the shot, sits down and cries; the lawyer across the hall never heard.
    EXPECT_TRUE(player.WaitUntil(
        [&] {
            const int state = StateOf(hostess);
            return state == int(ActorStates::ActorSitCry) || state == int(ActorStates::ActorPanicRun);
        },
        1));
    EXPECT_NE(StateOf(lawyer), int(ActorStates::ActorSitCry));
    EXPECT_NE(StateOf(lawyer), int(ActorStates::ActorPanicRun));
    player.Wait(0.6f);
    player.TakePicture("guns_pistol_head_shot");
}

TEST_P(Pistols, AMissMarksTheWallAndABodyShotOnlyHurts) {
    TakeThePistol();
    // The wall behind the bench: nothing there to hit but the wall.
    player.PlaceAt({9.0f, 0, -11.44f}, 180);
    player.LookAt(Vec3(9.0f, 1.5f, -14));
    player.Wait(0.1f);
    const size_t before = Marks().size();
    Fire();
    player.TakePicture("guns_pistol_wall_shot");
    const std::vector<Vec3> marks = Marks();
    ASSERT_EQ(marks.size(), before + 1);
    EXPECT_LT(marks.back().z, -12.5f) << "on the wall";

    Actor& sailor = Guest("Sailor");
    int hits = 0;
    CountShots(sailor, hits);
    player.PlaceAt(Feet(sailor) + Vec3(-3, 0, 0), 90);
    player.Wait(0.3f);
    player.LookAt(ChestOf(sailor));
    Fire();
    player.Wait(0.4f);
    EXPECT_EQ(hits, 1) << "on the body";
    EXPECT_NE(StateOf(sailor), int(ActorStates::Knockout)) << "one shot on the body leaves him standing";
}

// The trigger goes back under the finger as the shot goes and comes forward again, shot after shot.
TEST_P(Pistols, EachShotSqueezesTheTriggerAndLetsItGo) {
    TakeThePistol();
    player.PlaceAt({9.0f, 0, -11.44f}, 180);
    player.LookAt(Vec3(9.0f, 1.5f, -14));
    player.Wait(0.1f);
    const SceneObject& gun = Get<IHeldItemProvider>().HeldItem().As<Component>()->Owner();
    const SceneObject& trigger = *gun.Find("Trigger");
    const Quat rest = trigger.LocalRotation();
    for (int shot = 0; shot < 2; ++shot) {
        player.Press(Verb::Use);
        float most = 0;
        for (int frame = 0; frame < 8; ++frame) {
            player.Wait(1 / 60.0f);
            most = std::max(most, Angle(trigger.LocalRotation(), rest));
        }
        EXPECT_GT(most, 20) << "squeezed on shot " << shot;
        if (shot == 0) player.TakePicture("guns_pistol_trigger");
        player.Wait(0.4f);
        EXPECT_LT(Angle(trigger.LocalRotation(), rest), 1) << "let go after shot " << shot;
    }
}

// Once its flash, its mark and its sound have been made by a first shot, a shot that hits a guest or the wall takes
// no memory.
TEST_P(Pistols, AShotAllocatesNothing) {
    TakeThePistol();
    Actor& sailor = Guest("Sailor");
    player.PlaceAt(Feet(sailor) + Vec3(-3, 0, 0), 90);
    player.Wait(0.3f);
    Pistol& pistol = *Get<IHeldItemProvider>().HeldItem().As<Component>()->Owner().GetComponent<Pistol>();
    int hits = 0;
    CountShots(sailor, hits);
    // The shot at the wall waits for the line to it to be clear of the crowd: a guest who walks in between would take
    // the shot and, bruised for the first time, paint its skin anew. The line is looked along as the shot goes, from
    // the eye through the crosshair, meeting the guests' bodies and the club but not the player's own hands or a zone;
    // and the wall is looked at afresh each time, since the sailor, staggering from the shots in his chest, may shove
    // the player aside, and the view keeps its way. A guest passing within a body's skin of the line takes it too.
    const QueryFilter shot(
        LayerMask::Of({"Default", "ActorBodies", "Pickups", "Shards", "Doors", "Interactables", "Socketed"}),
        Triggers::Ignore);
    const auto clearTo = [&](Vec3 at) {
        player.LookAt(at);
        const Ray ray = Get<PlayerCamera>().ScreenCenterToRay();
        const std::optional<RaycastHit> hit = GunHit::AimAlong(ray, Distance(at, ray.origin) + 0.2f, shot);
        return !hit || !hit->collider->Owner().GetComponentInParent<Actor>();
    };
    for (const auto& [at, onHim] : {std::pair(ChestOf(sailor), 2), std::pair(Feet(sailor) + Vec3(4, 1.5f, 0), 0)}) {
        hits = 0;
        player.LookAt(at);
        if (!onHim) {
            ASSERT_TRUE(player.WaitUntil([&] { return clearTo(at); }, 10)) << "nobody before the wall";
        }
        Fire();
        player.Wait(0.4f);
        if (!onHim) {
            ASSERT_TRUE(player.WaitUntil([&] { return clearTo(at); }, 10)) << "nobody before the wall";
        }
        const engine::test::AllocationWatch watch;
        pistol.Shoot();
        EXPECT_EQ(watch.Count(), 0u);
        watch.WriteFirst();
        EXPECT_EQ(hits, onHim) << "shots that met him";
        player.Wait(0.4f);
    }
}

/// Without the crowd, whose notice board would send an idle sailor running from his own shot.
class GuestsPistols : public BothWaysTest {};
PLAY_BOTH_WAYS(GuestsPistols);

// A guest's own pistol, from its hand, hurts on nobody's account.
TEST_P(GuestsPistols, AShotFromAGuestsHandIsNotThePlayers) {
    Actor& sailor = Guest("Sailor");
    Actor& hostess = Guest("Hostess");
    // Turned to her, as a guest who shoots first turns to whom he shoots at: she stands on his left, and a shot from
    // his right hand across his own belly meets his hips before her.
    ASSERT_TRUE(PutAt(sailor, Feet(sailor), LookRotation(Flat(Feet(hostess) - Feet(sailor)))));
    Ref<PickupPoolingItem> gun;
    ASSERT_TRUE(sailor.GetModule<PickupHoldModule>()->HoldPickup(
        PickupTypes::Named("Pistol"), *sailor.GetModule<BodyReferencesModule>()->HandPointRight(), gun, false));
    player.Wait(0.5f);
    std::vector<bool> byThePlayer;
    for (const Ref<HitRecieverBase>& receiver : hostess.Owner().GetComponentsInChildren<HitRecieverBase>())
        receiver->OnHit.Add([&](const HitParam& hit) {
            if (hit.impactType == ImpactType::Gun) byThePlayer.push_back(hit.isPlayerCaused);
        });
    ASSERT_TRUE(gun->HeldByModule()) << "in the sailor's hand";
    Pistol& pistol = *gun->Owner().GetComponent<Pistol>();
    const Vec3 muzzle = pistol.ShotOrigin().Position();
    const Vec3 chest = hostess.Owner().Find("Body/**/Chest")->Position();
    pistol.Shoot(Normalized(chest - muzzle), LayerMask::Of({"Default", "ActorBodies"}), true);
    ASSERT_EQ(byThePlayer.size(), 1u);
    EXPECT_FALSE(byThePlayer[0]);
}

}  // namespace
}  // namespace fernwick::test
