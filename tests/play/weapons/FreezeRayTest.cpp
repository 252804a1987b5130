/*
 * Plays the freeze ray through the player's own controls and judges it by the state of the guest
 * it hits. Each test first takes the gun, then holds Use on a target and reads the ice, animator,
 * state machine and skin material. Two tests build on FreezeSolid and then end the ice in
 * different ways, by a punch or by waiting. The others time the gun's charge and try guests who
 * stand elsewhere.
 */
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/freeze/FreezModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/guns/BeamGun.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

bool IsIn(const Actor& guest, ActorStates state) { return Machine(guest).IsState(state); }

/// The freeze ray from the pegboard in the janitor's room, held on the guests who stand talking in the hall.
class FreezeRays : public testing::WithParamInterface<InputMode>, public PlayTest {
protected:
    FreezeRays() : PlayTest(GetParam(), Crowd::In) {}

    void TakeTheFreezeRay() {
        player.PlaceAt({9.9f, 0, -11.42f}, 90);
        player.LookAt("Props/Janitor/KreoGun1");
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        ASSERT_TRUE(held && held->Owner().Name() == "KreoGun1");
        gun = held->Owner().GetComponent<KreoGun>();
    }
    /// Three metres before the guest, west of it, with its chest in the crosshair.
    void Face(const Actor& guest) {
        // The chest moves with the guest's animation, so its position is read again after the
        // short wait and the second aim corrects the first.
        player.PlaceAt(Feet(guest) + Vec3(-3, 0, 0), 90);
        player.LookAt(Chest(guest));
        player.Wait(0.05f);
        player.LookAt(Chest(guest));
    }
    static Vec3 Chest(const Actor& guest) { return guest.Owner().Find("Body/**/Chest")->Position(); }
    static FreezModule& Ice(const Actor& guest) { return *guest.GetModule<FreezModule>(); }
    static float AnimatorSpeed(const Actor& guest) { return guest.GetModule<AnimatorModule>()->Animator()->Speed(); }
    // Compares the first skin renderer only, and by material identity: the body must share the
    // very material the ice module holds.
    static bool WearsIce(const Actor& guest) {
        const Ref<SkinnedMeshRenderer> body = guest.GetModule<BodyReferencesModule>()->SkinRenderers()[0];
        return body->SharedMaterial() == Ice(guest).FreezeMaterial();
    }
    /// Holds the beam on the guest until it is ice.
    void FreezeSolid(const Actor& guest) {
        Face(guest);
        player.Hold(Verb::Use);
        player.Wait(0.5f);
        // These three are read halfway, with the beam still on: the skin is already ice while the
        // animator is only slowing. Together with the wait below, the guest has 0.5 + 0.8 = 1.3 s
        // to freeze.
        EXPECT_GT(Ice(guest).FrozenProgress(), 0.2f);
        EXPECT_LT(AnimatorSpeed(guest), 0.8f) << "it slows";
        EXPECT_TRUE(WearsIce(guest));
        ASSERT_TRUE(player.WaitUntil([&] { return Ice(guest).IsFullyFreezed(); }, 0.8f));
        player.Release(Verb::Use);
        // Read after the release, so the ice has to hold without the beam.
        EXPECT_EQ(AnimatorSpeed(guest), 0);
        EXPECT_TRUE(Machine(guest).IsStateLocked());
        for (const Ref<Pickup>& bone : guest.GetModule<BodyReferencesModule>()->Pickups())
            EXPECT_FALSE(bone->IsGrabbable());
    }

    // Null until TakeTheFreezeRay has checked what the hand holds.
    Ref<KreoGun> gun;
};
PLAY_BOTH_WAYS(FreezeRays);

TEST_P(FreezeRays, AGuestHeldInTheBeamTurnsToIceThatAPunchShatters) {
    TakeTheFreezeRay();
    Actor& walt = Guest("Walt");
    FreezeSolid(walt);
    player.TakePicture("guns_freeze_ray_iced");

    // Up to him with an empty hand, and a punch on the nose.
    const SceneObject& head = *walt.Owner().Find("Body/**/Head");
    player.PlaceAt(head.Position() + Vec3(-0.75f, -1.6f, 0), 90);
    player.LookAt(head.Position());
    player.Wait(0.1f);
    // With the gun in hand, Grab puts it down; the punch needs the hand empty.
    player.Press(Verb::Grab);
    player.Wait(0.3f);
    ASSERT_FALSE(Get<IHeldItemProvider>().HeldItem()) << "the gun is put down";
    player.LookAt(head.Position());
    player.Press(Verb::Hit);
    // At most about 1.4 s pass between the freezing and this limit, far less than the 4.6 s that
    // untouched ice is shown to last below, so a thaw cannot pass for a shatter.
    ASSERT_TRUE(player.WaitUntil([&] { return !Ice(walt).IsFullyFreezed(); }, 1)) << "shattered";
    EXPECT_TRUE(player.WaitUntil([&] { return IsIn(walt, ActorStates::Knockout); }, 1)) << "and down he goes";
    for (const char* point : {"Head", "Chest", "LeftHand", "RightHand", "LeftFoot", "RightFoot"}) {
        // One playing system among the point's children is enough. This is looked at before any
        // further wait, while the bursts still run.
        bool bursting = false;
        for (const SceneObject* child : walt.Owner().Find(std::string("Body/**/") + point)->Children())
            if (const auto burst = child->GetComponent<ParticleSystem>()) bursting |= burst->IsPlaying();
        EXPECT_TRUE(bursting) << "ice flies off the " << point;
    }
    player.Wait(0.2f);
    player.TakePicture("guns_freeze_ray_shattered");
    player.Wait(0.5f);
    EXPECT_FALSE(WearsIce(walt)) << "the frost is gone";
}

TEST_P(FreezeRays, LeftAloneTheIceThawsAfterFiveSecondsAndTheGuestReactsAndFalls) {
    TakeTheFreezeRay();
    Actor& edna = Guest("Edna");
    FreezeSolid(edna);
    // Subscribed once the guest is ice, so the list holds only what follows the freezing.
    std::vector<int> states;
    Machine(edna).StateChanged.Add([&](int, int current) { states.push_back(current); });
    player.Turn({120, 0});
    // With the 0.8 s allowed below, the thaw must fall between about 4.6 and 5.4 s.
    player.Wait(4.6f);
    EXPECT_TRUE(Ice(edna).IsFullyFreezed()) << "still ice after four and a half seconds";
    ASSERT_TRUE(player.WaitUntil([&] { return !Ice(edna).IsFullyFreezed(); }, 0.8f));
    player.Wait(0.2f);
    // Stops the test before front and back could be read from an empty list, and demands a
    // reaction besides the fall.
    ASSERT_GE(states.size(), 2u);
    EXPECT_NE(states.front(), int(ActorStates::Knockout)) << "a reaction first";
    EXPECT_EQ(states.back(), int(ActorStates::Knockout)) << "then down";
    EXPECT_FALSE(Machine(edna).IsStateLocked());
}

TEST_P(FreezeRays, AFullChargeGivesASecondOfBeamAndComesBackWhileTheButtonIsHeld) {
    TakeTheFreezeRay();
    player.PlaceAt({9.0f, 0, -11.44f}, 180);
    // Counted from here, the beam is on at 0.5 s, empty at 1.2 s, pressed again at 1.6 s and back
    // by 2.3 s.
    player.Hold(Verb::Use);
    player.Wait(0.5f);
    EXPECT_TRUE(gun->IsBeamOn());
    player.Wait(0.7f);
    EXPECT_FALSE(gun->IsBeamOn()) << "empty after a second";
    EXPECT_TRUE(gun->IsRestoring());
    player.Wait(0.4f);
    player.Release(Verb::Use);
    player.Hold(Verb::Use);
    EXPECT_FALSE(gun->IsBeamOn()) << "pressing again does not cut the refill short";
    player.Wait(0.7f);
    EXPECT_TRUE(gun->IsBeamOn()) << "full again, and still held";
    player.TakePicture("guns_freeze_ray_beam");
    player.Release(Verb::Use);
    player.Wait(0.1f);
    EXPECT_FALSE(gun->IsBeamOn());
}

// Nothing dresses the VIP room's dancer and its rich guest, who keep the look that they came in: the beam froze
// neither.
TEST_P(FreezeRays, TheVipRoomsDancerAndItsRichGuestTurnToIceToo) {
    TakeTheFreezeRay();
    for (const char* who : {"VipDancer", "Tycoon"}) {
        Actor& guest = Guest(who);
        player.PlaceAt(Feet(guest) + Vec3(-1.5f, 0, 0), 90);
        player.LookAt(Chest(guest));
        player.Wait(0.05f);
        player.LookAt(Chest(guest));
        player.Hold(Verb::Use);
        EXPECT_TRUE(player.WaitUntil([&] { return Ice(guest).IsFullyFreezed(); }, 1.5f)) << who;
        EXPECT_TRUE(WearsIce(guest)) << who;
        // The view makes this compare the text; two plain char pointers would compare addresses.
        if (std::string_view(who) == "VipDancer") player.TakePicture("guns_freeze_vip_dancer");
        player.Release(Verb::Use);
        // Outlasts the ice and the gun's refill, so the next guest meets a full charge.
        player.Wait(6);
    }
}

}  // namespace
}  // namespace fernwick::test
