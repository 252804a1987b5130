#include "game/actors/paint/ActorPaintable.h"
#include "game/actors/references/HitRecieverBase.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/weapons/guns/LaserGun.h"
#include "play/support/Guests.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The laser from the janitor's pegboard, turned on the lawyer, who stands looking into the aquarium.
class Lasers : public BothWaysTest {
protected:
    void TakeTheLaser() {
        player.PlaceAt({9.9f, 0, -11.0f}, 90);
        player.LookAt("Props/Janitor/LaserGun1");
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.5f);
        const Ref<Component> held = Get<IHeldItemProvider>().HeldItem().As<Component>();
        ASSERT_TRUE(held && held->Owner().Name() == "LaserGun1");
        laser = held->Owner().GetComponent<LaserGun>();
    }
    /// Counts the laser's hits on the guest, and where they came from.
    void Watch(const Actor& guest) {
        for (const Ref<HitRecieverBase>& receiver : guest.Owner().GetComponentsInChildren<HitRecieverBase>())
            receiver->OnHit.Add([this](const HitParam& hit) {
                if (hit.impactType == ImpactType::Gun) impulses.push_back(hit.impulse);
            });
    }

    Ref<LaserGun> laser;
    std::vector<Vec3> impulses;
};
PLAY_BOTH_WAYS(Lasers);

TEST_P(Lasers, ABeamOffTheAquariumGlassBouncesOnceAndDownsTheGuestItReaches) {
    TakeTheLaser();
    Actor& lawyer = Guest("Lawyer");
    Watch(lawyer);
    // The glass's face is the plane x = -9.97. Aim at the point of it where the lawyer's mirror image, seen from
    // three metres off to the south-east, lies behind it.
    const Vec3 chest = lawyer.Owner().Find("Body/**/Chest")->Position();
    const Vec3 glass{-9.97f, 1.45f, chest.z - 1.2f};
    const Vec3 image{2 * -9.97f - chest.x, chest.y, chest.z};
    const Vec3 eye = glass + Normalized(glass - image) * 3.0f;
    player.PlaceAt({eye.x, 0, eye.z}, 0);
    player.LookAt(glass);
    player.Wait(0.05f);
    player.LookAt(glass);
    player.Hold(Verb::Use);
    ASSERT_TRUE(player.WaitUntil([&] { return laser->IsReflecting(); }, 0.3f)) << "it bounces off the glass";
    ASSERT_EQ(laser->BeamPoints().size(), 3u) << "once";
    EXPECT_LT(laser->BeamPoints()[1].x, -9.9f) << "at the glass";
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(lawyer).IsState(ActorStates::Knockout); }, 1)) << "downed";
    player.TakePicture("guns_laser_bounce");
    player.Release(Verb::Use);
    ASSERT_FALSE(impulses.empty());
    EXPECT_GT(impulses.front().x, 0) << "hit from the glass, along the bounce";
    EXPECT_FALSE(laser->IsBeamOn());
}

TEST_P(Lasers, StraightOnAGuestTheBeamHasTwoPointsAndEndsOnHim) {
    TakeTheLaser();
    Actor& lawyer = Guest("Lawyer");
    Watch(lawyer);
    const Vec3 head = lawyer.Owner().Find("Body/**/Head")->Position();
    player.PlaceAt(Feet(lawyer) + Vec3(3, 0, 0), 270);
    player.LookAt(head);
    player.Wait(0.05f);
    player.LookAt(head);
    player.Hold(Verb::Use);
    player.Wait(0.2f);
    ASSERT_EQ(laser->BeamPoints().size(), 2u);
    EXPECT_LT(Distance(laser->BeamPoints()[1], head), 0.3f);
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(lawyer).IsState(ActorStates::Knockout); }, 1));
    ASSERT_FALSE(impulses.empty());
    EXPECT_LT(impulses.front().x, 0) << "pushed away from the player";
    // The beam chars rather than bruises: in all the frames that it has stayed on him it painted nothing.
    player.Wait(0.2f);
    EXPECT_FALSE(lawyer.Owner().Find("Body/Mesh_LOD0")->GetComponent<ActorPaintable>()->HasPaintTexture());
    player.Release(Verb::Use);
}

TEST_P(Lasers, HeldOnAGuestsBellyTheBeamDownsHimWithinTheSecond) {
    TakeTheLaser();
    Actor& lawyer = Guest("Lawyer");
    Watch(lawyer);
    // Well below the head, where a hit is no head shot and only wears him down.
    const SceneObject& belly = *lawyer.Owner().Find("Body/**/Spine");
    ASSERT_GT(Distance(belly.Position(), lawyer.Owner().Find("Body/**/Head")->Position()), 0.45f);
    player.PlaceAt(Feet(lawyer) + Vec3(3, 0, 0), 270);
    player.LookAt(belly.Position());
    player.Wait(0.05f);
    player.LookAt(belly.Position());
    player.Hold(Verb::Use);
    player.Wait(0.1f);
    ASSERT_EQ(laser->BeamPoints().size(), 2u);
    EXPECT_LT(Distance(laser->BeamPoints()[1], belly.Position()), 0.3f) << "on him";
    // His body takes a hit a fifth of a second at most: the five in a charge's second must down him.
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(lawyer).IsState(ActorStates::Knockout); }, 0.9f))
        << impulses.size() << " hits on him";
    player.TakePicture("guns_laser_belly");
    player.Release(Verb::Use);
}

TEST_P(Lasers, OnAStandingGuestsThighTheBeamEndsOnTheLegAndDownsHim) {
    TakeTheLaser();
    Actor& lawyer = Guest("Lawyer");
    Watch(lawyer);
    const auto thigh = [&] {
        const Vec3 hip = lawyer.Owner().Find("Body/**/LeftUpperLeg")->Position();
        const Vec3 knee = lawyer.Owner().Find("Body/**/LeftLowerLeg")->Position();
        return Lerp(hip, knee, 0.4f);
    };
    player.PlaceAt(Feet(lawyer) + Vec3(3, 0, 0), 270);
    player.LookAt(thigh());
    player.Wait(0.05f);
    player.LookAt(thigh());
    player.Hold(Verb::Use);
    player.Wait(0.1f);
    ASSERT_EQ(laser->BeamPoints().size(), 2u);
    EXPECT_LT(Distance(laser->BeamPoints()[1], thigh()), 0.2f) << "on the leg, not through it";
    EXPECT_TRUE(player.WaitUntil([&] { return Machine(lawyer).IsState(ActorStates::Knockout); }, 0.9f))
        << impulses.size() << " hits on him";
    player.Release(Verb::Use);
}

}  // namespace
}  // namespace fernwick::test
