/*
 * Puts flames beside things that can burn and looks at when the fire reaches them, then at how
 * candles fare inside a cake and a candlestick. Fire is started and stopped through the calls of
 * its sources, and candles or Kindling in its way show the result. Candles take their flames from
 * a shared pool, so lighting one can put out another. Frames are run between the steps because
 * some effects show only a frame or more after their cause.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/grab/grips/GripBase.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/props/breakables/Breakable.h"
#include "game/spatial/activity/ObjectActivityController.h"
#include "game/weapons/WeaponsTest.h"
#include "game/weapons/fire/Cake.h"
#include "game/weapons/fire/CakeCandle.h"
#include "game/weapons/fire/FirePistol.h"
#include "game/weapons/fire/Zippo.h"

namespace fernwick {
namespace {

using namespace engine::test;

class FireSourcesTest : public WeaponsTest {
protected:
    /// A flame gun at the origin pointing +Z, its jet a hand wide.
    static FirePistol& FlameGun() {
        return *Spawn(R"({"position": [0, 1, 0], "components": {"FirePistol": {
            "fireCenter": "Muzzle", "fireStartPoint": "Muzzle", "fireRadius": 0.1, "fireStrength": 5}},
            "children": {"Muzzle": {"position": [0, 0, 0.3]}}})")
                    .GetComponent<FirePistol>();
    }
    /// A candle whose wick is at `position`.
    static CakeCandle& Candle(Vec3 position, bool lit = false) {
        // fmt writes a bool as true or false, which is also how JSON spells it, so `lit` can go
        // straight into fireUpOnStart.
        return *Spawn(fmt::format(R"({{"layer": "Pickups", "position": [{}, {}, {}], "components": {{
            "SphereCollider": {{"radius": 0.01, "isTrigger": true}},
            "CakeCandle": {{"fxPoint": "Flame", "firePoint": "Flame", "fireRadius": 0.03, "fireUpOnStart": {}}}}},
            "children": {{"Flame": {{"position": [0, 0.012, 0]}}}}}})",
                                  position.x, position.y, position.z, lit))
                    .GetComponent<CakeCandle>();
    }
};

TEST_F(FireSourcesTest, TheFlameGunBurnsTenMetresAheadOfItsMuzzleWhileTheTriggerIsHeld) {
    FirePistol& gun = FlameGun();
    Kindling& near = Stick({0, 1, 5});
    // The muzzle is 0.3 m ahead of the gun, so ten metres of jet end at z = 10.3. This stick lies
    // just short of that point and the next one, at 10.6, lies past it.
    Kindling& end = Stick({0, 1, 10.25f});
    Kindling& beyond = Stick({0, 1, 10.6f});
    RunFrames(2);
    EXPECT_EQ(near.calls, 0) << "nothing before the trigger";
    gun.OnTriggerPressed();
    EXPECT_TRUE(gun.IsFireActive());
    RunFrames(3);
    EXPECT_EQ(near.calls, 3) << "once a frame";
    EXPECT_EQ(near.strength, 5);
    // The three sticks stand in one line, and this one gets as many calls as the near one, so a
    // stick does not shield those behind it.
    EXPECT_EQ(end.calls, 3) << "ten metres on from the muzzle";
    EXPECT_EQ(beyond.calls, 0);
    gun.OnTriggerUnpressed();
    RunFrames(2);
    EXPECT_EQ(near.calls, 3);
    EXPECT_FALSE(gun.IsFireActive());
}

TEST_F(FireSourcesTest, ALighterLightsACandleAtOnceWhoseOwnFlameBurnsAFrameLaterAndLettingGoShutsIt) {
    // The flame starts inactive at y = 0.83. Its turn of -90 degrees about X points its +Z
    // straight up, at the candle's wick 0.17 m above.
    SceneObject& lighter = Spawn(R"({"layer": "Pickups", "position": [0, 0.8, -0.02], "components": {
        "RigidBody": {"kinematic": true}, "BoxCollider": {"size": [0.03, 0.05, 0.01]}, "Pickup": {},
        "GripColliders": {}, "Zippo": {"pickup": ".", "fireTrigger": "Flame"}},
        "children": {"Flame": {"position": [0, 0.03, 0], "rotation": [-90, 0, 0], "active": false}}})");
    Zippo& zippo = *lighter.GetComponent<Zippo>();
    CakeCandle& candle = Candle({0, 1, 0});
    // The paper lies 0.09 m to the side of the lighter's axis, which runs at z = -0.02, and about
    // 0.07 m from the candle's flame. It is there to be burnt by the candle and not by the
    // lighter.
    Kindling& paper = Stick({0, 1.03f, 0.07f});
    RunFrames(2);
    zippo.Open();
    RunFrames(1);
    EXPECT_TRUE(candle.IsFireActive()) << "in the frame the flame reached it";
    // The lighter is shut before the paper's calls are counted, so calls that come later can only
    // be the candle's doing.
    zippo.Close();
    EXPECT_EQ(paper.calls, 0) << "the candle's own flame has only asked what it touches";
    RunFrames(2);
    EXPECT_GT(paper.calls, 0) << "and burns it once the answer comes";

    zippo.Open();
    EXPECT_TRUE(zippo.IsFireActive());
    // The release goes through the pickup's main grip and not through Zippo::Close, so this covers
    // the lighter's own answer to being let go.
    lighter.GetComponent<Pickup>()->MainGrip()->OnUngrab(false);
    EXPECT_FALSE(zippo.IsFireActive()) << "let go, it shuts";
}

TEST_F(FireSourcesTest, ACandleGoesOutWhenThePoolGivesItsFlameToAnother) {
    CakeCandle& first = Candle({-1, 1, 0}, true);
    CakeCandle& second = Candle({0, 1, 0}, true);
    RunFrames(2);
    EXPECT_TRUE(first.IsFireActive() && second.IsFireActive());
    // Flames are handed out in turn. With two in the pool, the first two candles hold both, and a
    // third one that lights up is given the flame that was handed out longest ago.
    CakeCandle& third = Candle({1, 1, 0});
    RunFrames(1);
    // No frame runs between this call and the checks, so the first candle has to count as out as
    // soon as its flame is taken.
    third.FireAffect(1);
    EXPECT_FALSE(first.IsFireActive()) << "the pool of two came round to the first one's flame";
    EXPECT_TRUE(second.IsFireActive());
    EXPECT_TRUE(third.IsFireActive());
}

TEST_F(FireSourcesTest, ACakeCrumblesWhenItBreaksAndItsCandleSleepsWithIt) {
    SceneObject& object = Spawn(R"({"layer": "Pickups", "position": [0, 0.1, 0], "components": {
        "RigidBody": {"mass": 1}, "CylinderCollider": {"radius": 0.15, "height": 0.2}, "Pickup": {}, "GripColliders": {},
        "Breakable": {"pickup": "."}, "Cake": {"cakeCandle": "Wick:CakeCandle"}},
        "children": {"Wick": {"position": [0, 0.27, 0], "components": {
            "SphereCollider": {"radius": 0.01, "isTrigger": true},
            "CakeCandle": {"fxPoint": ".", "firePoint": ".", "fireRadius": 0.02}}}}})");
    Cake& cake = *object.GetComponent<Cake>();
    RunFrames(2);
    // The cake passes its own sleep and waking on to its candle. It is woken again before the
    // break, so the rest of the test runs on a cake that is awake.
    cake.OnDeactivateObject();
    EXPECT_FALSE(cake.Candle()->IsEnabled()) << "asleep";
    cake.OnActivateObject();
    EXPECT_TRUE(cake.Candle()->IsEnabled());

    const ParticlesPool& crumbs =
        *Scenes::Services().Resolve<ObjectPooler>()->GetPooler<ParticlesPool>(ObjectPoolType::CakeBreakFx);
    // Copied before the break, so the crumbs are compared with the place where the cake stood,
    // whatever the break does to the object.
    const Vec3 at = object.Position();
    Breakable& breakable = *object.GetComponent<Breakable>();
    bool broke = false;
    // The handler writes to a local by reference. The assertion straight after Break, with no
    // frame between, needs the event to be raised inside that call.
    breakable.OnBreak.Add(&breakable, [&](Breakable&) { broke = true; });
    breakable.Break({}, 0, 0);
    ASSERT_TRUE(broke);
    RunFrames(1);
    bool played = false;
    // Inactive children are searched too, so the result does not depend on whether the pool keeps
    // its effects switched on. One living effect within a centimetre of the spot is enough.
    for (const Ref<ParticleSystem>& fx : crumbs.Owner().GetComponentsInChildren<ParticleSystem>(Inactive::Include))
        played = played || (fx->IsAlive() && Distance(fx->Owner().Position(), at) < 0.01f);
    EXPECT_TRUE(played) << "crumbs where it broke";
}

TEST_F(FireSourcesTest, ACandleInACandlesticksCupMovesWithItAndTheCupFeelsSolidUntilItIsTakenOut) {
    // socketColliders names Cup1's collider before Cup2's, the same order in which the sockets
    // stand among the children. The checks below rely on Cup1's socket switching Cup1's collider,
    // so the two orders must be kept in step. The sockets sit two levels below the root, and
    // "../..:RigidBody" leads their fixed joints to the holder's body.
    SceneObject& holder = Spawn(R"({"layer": "Pickups", "position": [0, 0, 0], "components": {
        "RigidBody": {"mass": 1.4}, "BoxCollider": {"size": [0.4, 0.3, 0.2], "center": [0, 0.15, 0]},
        "Pickup": {}, "GripColliders": {},
        "Candlestick": {"socketColliders": ["Cup1/Held:CylinderCollider", "Cup2/Held:CylinderCollider"]}},
        "children": {
            "Cup1": {"position": [-0.13, 0.3, 0], "children": {
                "Socket": {"layer": "Sockets", "components": {"BoxCollider": {"size": 0.09, "isTrigger": true},
                    "SocketJoint": {"category": "CandleBig", "isFixedJoint": true, "rigidbody": "../..:RigidBody"}}},
                "Held": {"components": {"CylinderCollider": {"radius": 0.03, "height": 0.2, "center": [0, 0.1, 0]}}}}},
            "Cup2": {"position": [0.13, 0.3, 0], "children": {
                "Socket": {"layer": "Sockets", "components": {"BoxCollider": {"size": 0.09, "isTrigger": true},
                    "SocketJoint": {"category": "CandleBig", "isFixedJoint": true, "rigidbody": "../..:RigidBody"}}},
                "Held": {"components": {"CylinderCollider": {"radius": 0.03, "height": 0.2, "center": [0, 0.1, 0]}}}}}}})");
    SceneObject& candle = Spawn(R"({"layer": "Pickups", "position": [1, 0, 0], "components": {
        "RigidBody": {"mass": 0.4}, "CylinderCollider": {"radius": 0.03, "height": 0.2, "center": [0, 0.1, 0]},
        "ObjectActivityController": {}, "Pickup": {"socketable": "."}, "GripColliders": {},
        "Socketable": {"pickup": ".", "category": "CandleBig"}, "CandleBig": {"cakeCandle": "Wick:CakeCandle"}},
        "children": {"Wick": {"position": [0, 0.21, 0], "components": {
            "SphereCollider": {"radius": 0.012, "isTrigger": true},
            "CakeCandle": {"fxPoint": ".", "firePoint": ".", "fireRadius": 0.02}}}}})");
    RunFrames(2);
    const Collider& cup = *holder.Find("Cup1/Held")->GetComponent<Collider>();
    const Collider& stem = *holder.GetComponent<Collider>();
    const Collider& wax = *candle.GetComponent<Collider>();
    const ObjectActivityController& activity = *candle.GetComponent<ObjectActivityController>();
    EXPECT_FALSE(cup.IsEnabled()) << "an empty cup is nothing to bump into";

    SocketBase& socket = *holder.Find("Cup1/Socket")->GetComponent<SocketBase>();
    socket.ForceAttach(*candle.GetComponent<Socketable>());
    RunSeconds(0.5f);
    EXPECT_TRUE(cup.IsEnabled());
    EXPECT_TRUE(stem.Ignores(wax)) << "the candle does not jostle its holder";
    EXPECT_FALSE(activity.NeedToManipulatePhysicsBody()) << "its body is the holder's to move";
    // In 0.3 s at 2 m/s the holder can move up to 0.6 m, so a candle left behind would miss the
    // tolerance of 0.02 by far. The expected -0.13 is Cup1's own x.
    holder.GetComponent<RigidBody>()->SetVelocity({2, 0, 0});
    RunSeconds(0.3f);
    EXPECT_NEAR(candle.Position().x - holder.Position().x, -0.13f, 0.02f) << "carried along in its cup";

    // Taking the candle out has to undo all three effects of attaching it: the cup's collider, the
    // ignored pair of colliders and the hold on the candle's physics body.
    socket.ForceUnattach(*candle.GetComponent<Socketable>());
    RunFrames(1);
    EXPECT_FALSE(cup.IsEnabled());
    EXPECT_FALSE(stem.Ignores(wax));
    EXPECT_TRUE(activity.NeedToManipulatePhysicsBody());
}

TEST_F(FireSourcesTest, ACandlestickWithMoreSocketsThanSocketCollidersIsAContentError) {
    // The expectation has to be in place before the Spawn that raises the error. The object below
    // has two sockets, A and B, but lists a single collider.
    const ExpectedError expected("a candlestick has 2 sockets but 1 socket colliders");
    Spawn(R"({"components": {"Candlestick": {"socketColliders": ["Held:CylinderCollider"]}}, "children": {
        "Held": {"components": {"CylinderCollider": {}}},
        "A": {"components": {"BoxCollider": {"isTrigger": true}, "SocketJoint": {"category": "CandleBig"}}},
        "B": {"components": {"BoxCollider": {"isTrigger": true}, "SocketJoint": {"category": "CandleBig"}}}}})");
}

}  // namespace
}  // namespace fernwick
