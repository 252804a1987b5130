/*
 * Follows rockets from fuse or trigger through flight and burst to their return, first one alone
 * and then six in a pack. A lit fuse launches its rocket after pathDuration and the burst follows
 * delayToExplode later, so the expected times are sums of the two. Repair calls off a pending
 * burst and puts the rocket back, while the pack fires its rockets in turn and regrows them after
 * a pause. Times are read from the scaled clock and compared with a small tolerance, as the tests
 * see changes only at frame ends.
 */
#include "engine/physics/RigidBody.h"
#include "engine/render/material/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "game/weapons/WeaponsTest.h"
#include "game/weapons/fireworks/Firework.h"
#include "game/weapons/fireworks/FireworkTrigger.h"
#include "game/weapons/fireworks/FireworksPack.h"

namespace fernwick {
namespace {

using namespace engine::test;

class FireworksTest : public WeaponsTest {
protected:
    /// A guest's body a metre and a half up, with three colliders that one receiver answers for.
    Target& Guest(Vec3 at) {
        // The body is kinematic, so neither gravity nor the burst moves the guest, and it is still
        // in its place when the rocket comes near.
        return *Spawn(fmt::format(R"({{"layer": "ActorBodies", "position": [{}, {}, {}], "components": {{
            "RigidBody": {{"kinematic": true}}, "Target": {{}}}}, "children": {{
            "A": {{"components": {{"SphereCollider": {{"radius": 0.1}}}}}},
            "B": {{"position": [0, 0.3, 0], "components": {{"SphereCollider": {{"radius": 0.1}}}}}},
            "C": {{"position": [0, 0.6, 0], "components": {{"SphereCollider": {{"radius": 0.1}}}}}}}}}})",
                                  at.x, at.y, at.z))
                    .GetComponent<Target>();
    }

    /// A rocket standing at the origin with a fuse that takes `fuse` seconds, nothing in its way up.
    static SceneObject& Rocket(float delay, float fuse = 1) {
        // The path runs from Tip at x = 0.04 to Root at x = 0, and the sparks start at the tip.
        // Their local x therefore tells how far the fuse has burnt.
        return Spawn(fmt::format(R"({{"layer": "Pickups", "position": [0, 0.1, 0], "components": {{
            "RigidBody": {{"mass": 0.1}}, "CapsuleCollider": {{"radius": 0.02, "height": 0.3, "center": [0, 0.15, 0]}},
            "Firework": {{"flyForce": 0.6, "delayToExplode": {}, "explodeForce": 15, "explodeRange": 1.5,
                          "actorsMask": ["ActorBodies"], "fireworkTrigger": "Fuse:FireworkTrigger",
                          "fxColors": ["#ff0000"]}}}},
            "children": {{"Fuse": {{"components": {{"MeshRenderer": {{"material": "materials/weapons/fuse"}},
                "FireworkTrigger": {{"trigerRenderer": ".:MeshRenderer", "pathDuration": {},
                                     "triggerPathPoints": ["Tip", "Root"], "fireFx": "Sparks:ParticleSystem"}}}},
                "children": {{"Tip": {{"position": [0.04, 0, 0]}}, "Root": {{}},
                              "Sparks": {{"prefab": "effects/sparkle", "position": [0.04, 0, 0]}}}}}}}}}})",
                                 delay, fuse));
    }
};

TEST_F(FireworksTest, ALitFuseBurnsDownForItsTimeThenTheRocketFliesAndBurstsOnceOnEachReceiver) {
    SceneObject& object = Rocket(0.5f);
    Target& guest = Guest({0, 1.8f, 0.5f});
    Firework& rocket = *object.GetComponent<Firework>();
    FireworkTrigger& fuse = *object.Find("Fuse")->GetComponent<FireworkTrigger>();
    // The reference is taken before the fuse is lit and read while it burns, so the clip value has
    // to be written to this same material and not to a copy made later.
    const Material& cord = *object.Find("Fuse")->GetComponent<MeshRenderer>()->SharedMaterial();
    SceneObject& sparks = *object.Find("Fuse/Sparks");
    RunFrames(2);
    EXPECT_FALSE(sparks.IsActive()) << "dark until lit";

    fuse.FireAffect(1);
    const float lit = Time::Now();
    RunSeconds(0.5f);
    fuse.FireAffect(1);  // a flame held on it changes nothing
    EXPECT_NEAR(cord.GetFloat(FireworkTrigger::ClipProperty), 0.5f, 0.05f) << "half the cord gone";
    // Half of the one-second fuse has burnt, so the sparks are half way from 0.04 to 0.
    EXPECT_NEAR(sparks.LocalPosition().x, 0.02f, 0.004f) << "the sparks half way down";
    EXPECT_FALSE(rocket.IsFlying());
    while (!rocket.IsFlying() && Time::Now() - lit < 2) RunFrames(1);
    // The loop above gives up after 2 s, so a rocket that never starts fails here instead of
    // hanging the test.
    EXPECT_NEAR(Time::Now() - lit, 1, 0.05f);
    EXPECT_NEAR(cord.GetFloat(FireworkTrigger::ClipProperty), 1, 1e-4f);
    EXPECT_FALSE(sparks.IsActive()) << "out when it reaches the rocket";
    RunFrames(2);
    EXPECT_GT(object.GetComponent<RigidBody>()->Velocity().y, 3) << "up along its nose";

    while (!rocket.IsExploded() && Time::Now() - lit < 3) RunFrames(1);
    // One second of fuse and half a second of flight make 1.5 s from the lighting.
    EXPECT_NEAR(Time::Now() - lit, 1.5f, 0.05f);
    ASSERT_EQ(guest.types.size(), 1u) << "three colliders, one receiver, one blow";
    EXPECT_EQ(guest.types[0], GunType::Firework);
    EXPECT_EQ(guest.forces[0], 15);
    EXPECT_GT(Length(guest.directions[0]), 0.99f) << "sent away from the burst";
    EXPECT_FALSE(object.IsActive()) << "a lone rocket is gone";
}

TEST_F(FireworksTest, ARepairedRocketNeverBurstsFromTheLaunchBeforeIt) {
    SceneObject& object = Rocket(1.5f);
    Target& guest = Guest({0, 1.5f, 0.4f});
    Firework& rocket = *object.GetComponent<Firework>();
    RunFrames(2);
    const Vec3 start(0, 0.1f, 0);  // where it was when it woke
    // OnTriggered launches the rocket directly, without the fuse, so the burst is due 1.5 s from
    // here.
    rocket.OnTriggered();
    RunSeconds(0.5f);
    ASSERT_TRUE(rocket.IsFlying());
    // Stopped before the repair, so that no speed left from the flight or gravity carries the
    // rocket away from its start during the next two seconds.
    object.GetComponent<RigidBody>()->SetKinematic(true);
    rocket.Repair();
    // Half a second of the delay of 1.5 had passed, so the old burst would fall one second into
    // this wait.
    RunSeconds(2);
    EXPECT_TRUE(guest.types.empty()) << "the burst was called off";
    EXPECT_TRUE(object.IsActive());
    EXPECT_LT(Distance(object.Position(), start), 1e-3f) << "back where it stood";

    rocket.OnTriggered();
    EXPECT_TRUE(rocket.IsFlying()) << "and it can be launched again";
}

TEST_F(FireworksTest, AHeldTriggerSendsSixRocketsAThirdOfASecondApartThenNewOnesGrowBack) {
    std::string rockets;
    for (int i = 0; i < 6; ++i)
        rockets += fmt::format(R"({}"R{}": {{"position": [{}, 0, 0], "rotation": [90, 0, 0], "components": {{
            "RigidBody": {{"mass": 0.08}}, "SphereCollider": {{"radius": 0.02}},
            "Firework": {{"flyForce": 0.8, "delayToExplode": 0.5}}}}}})",
                               i ? "," : "", i, 0.05f * float(i));
    // In "{{{}}}" the outer pairs are literal braces and the inner one takes the rockets. These
    // are turned 90 degrees about X, so their noses point along +Z, while the pack's own collider
    // lies behind them at z = -0.2.
    SceneObject& pack = Spawn(fmt::format(R"({{"position": [0, 1.5, 0], "components": {{
        "RigidBody": {{"kinematic": true}}, "BoxCollider": {{"size": [0.4, 0.1, 0.1], "center": [0.1, 0, -0.2]}},
        "FireworksPack": {{}}}}, "children": {{{}}}}})",
                                          rockets));
    FireworksPack& launcher = *pack.GetComponent<FireworksPack>();
    ASSERT_EQ(launcher.Fireworks().size(), 6u);
    RunFrames(2);
    for (const Ref<Firework>& rocket : launcher.Fireworks()) EXPECT_TRUE(rocket->Rigidbody().IsKinematic());

    // The trigger stays pressed until the last line of the test, so the reload is seen to run
    // while it is held.
    launcher.OnPressed();
    const float pressed = Time::Now();
    std::vector<float> shots;
    while (Time::Now() - pressed < 2.2f) {
        const int before = launcher.ShootIndex();
        RunFrames(1);
        // A change of the index marks a shot, except a change to 0, which is the count starting
        // over. The shot made inside OnPressed comes before this loop, so its time is added by
        // hand afterwards.
        if (launcher.ShootIndex() != before && launcher.ShootIndex() != 0) shots.push_back(Time::Now() - pressed);
    }
    shots.insert(shots.begin(), 0);  // the first went at the press
    ASSERT_EQ(shots.size(), 6u);
    for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.3f, 0.02f) << i;
    const Firework& first = *launcher.Fireworks()[0];
    // The loop above ran for 2.2 s, and the first rocket's delay of 0.5 s was over long before
    // that.
    EXPECT_FALSE(first.Owner().IsActive()) << "burst";
    EXPECT_TRUE(launcher.IsReloading());

    // Two seconds of nothing after the last, then they grow back over a third of a second.
    const float last = pressed + shots.back();
    while (launcher.IsReloading() && Time::Now() - last < 3) RunFrames(1);
    // The sixth shot goes at 5 * 0.3 = 1.5 s. Two seconds of pause and 0.3 s of growth follow, so
    // the pack is ready about 3.8 s after the press.
    EXPECT_NEAR(Time::Now() - last, 2.3f, 0.05f);
    for (const Ref<Firework>& rocket : launcher.Fireworks()) {
        EXPECT_TRUE(rocket->Owner().IsActive());
        EXPECT_EQ(rocket->Owner().Parent(), &pack);
        EXPECT_NEAR(rocket->Owner().LocalScale().x, 1, 1e-3f);
        EXPECT_TRUE(rocket->Rigidbody().IsKinematic());
    }
    EXPECT_EQ(launcher.ShootIndex(), 0);
    launcher.OnUnpressed();
}

}  // namespace
}  // namespace fernwick
