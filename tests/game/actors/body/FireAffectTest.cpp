/*
 * Checks how a figure catches fire, runs and falls. Flame strength goes in through the HitReciever
 * of a bone; if it is enough, FireAffectModule changes the state to ActorPanicRun and a pooled
 * particle system appears under the hips, until a knockout follows three seconds after the start.
 * Leaving the running state ends the flames early but not the countdown. The last test skips the
 * module and attaches a pooled flame by hand to count allocations.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "game/actors/body/BodyTest.h"
#include "game/actors/body/hits/FireAffectModule.h"
#include "game/actors/body/hits/HitReciever.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "support/AllocationCounter.h"

namespace fernwick::test {
namespace {

/// Where a burning guest goes; it runs nowhere here.
class RunningState final : public StateBase {
public:
    static void Describe(Schema<RunningState>& schema) { schema.Extends<StateBase>(); }
    ActorStates StateID() const override { return ActorStates::ActorPanicRun; }

private:
    void OnStartState() override {}
};

class FireAffectTest : public BodyTest {
protected:
    FireAffectTest() {
        SceneObject& effects = Spawn(R"({"components": {"ObjectPooler": {}}, "children": {"Fire": {"components":
            {"ParticlesPool": {"poolType": "ActorsFirePool", "effect": "effects/fire", "count": 2}}},
            "Punch": {"components": {"ParticlesPool": {"poolType": "PunchLightFx", "effect": "effects/hit_stars"}}}}})");
        // Bound before the figure is spawned, so the pools are in place by the time its components
        // run.
        Scenes::Services().Bind(effects.GetComponent<ObjectPooler>());
        pool = effects.Find("Fire")->GetComponent<ParticlesPool>();
        figure = &Spawn(R"({"prefab": "prefabs/figure",
            "components": {"BodyReferencesModule": {"hipsPoint": "Body/**/Hips"},
                           "FireAffectModule": {"noFireUpStates": ["Knockout"]}},
            "children": {"States": {"components": {"RunningState": {}}}}})");
        RunSeconds(0.2f);
        states = StatesOf(*figure);
        module = figure->GetComponent<FireAffectModule>();
        hips = figure->Find("Body/**/Hips");
    }

    void Burn(float strength) const {
        figure->Find("Ragdoll/SpineBody")->GetComponent<HitReciever>()->FireAffect(strength);
    }
    /// The flame on the hips, if there is one.
    Ref<ParticleSystem> Flames() const {
        // Looks at direct children only and gives null when none has particles, so a flame moved
        // off the hips no longer counts even though it still exists.
        for (SceneObject* child : hips->Children()) {
            if (const Ref<ParticleSystem> flames = child->GetComponent<ParticleSystem>()) return flames;
        }
        return nullptr;
    }

    SceneObject* figure = nullptr;
    Ref<StateMachineModule> states;
    Ref<FireAffectModule> module;
    Ref<ParticlesPool> pool;
    Ref<SceneObject> hips;
};

TEST_F(FireAffectTest, AStrongFlameSetsTheGuestRunningAlightAndItFallsThreeSecondsLater) {
    // 1.9 fails and 2 succeeds, which pins the threshold between them, with 2 itself enough.
    Burn(1.9f);
    EXPECT_FALSE(module->IsFireUp()) << "too weak a flame";
    RunSeconds(0.3f);

    Burn(2);
    const float caught = Time::Now();
    EXPECT_TRUE(module->IsFireUp());
    EXPECT_TRUE(states->IsState(ActorStates::ActorPanicRun));
    const Ref<ParticleSystem> flames = Flames();
    ASSERT_TRUE(flames) << "on its hips";
    EXPECT_TRUE(flames->IsEmitting());
    RunSeconds(0.3f);
    Burn(5);
    EXPECT_EQ(Flames(), flames) << "once alight, more flames change nothing";

    ASSERT_TRUE(RunUntil([&] { return states->IsState(ActorStates::Knockout); }, 4));
    // Measured from the first flame. Had the second one, 0.3 s later, restarted the countdown, the
    // fall would come at 3.3 s and miss the tolerance.
    EXPECT_NEAR(Time::Now() - caught, 3, 0.05f);
    EXPECT_FALSE(module->IsFireUp());
    EXPECT_FALSE(Flames()) << "left behind where it fell";
    EXPECT_FALSE(flames->IsEmitting());

    RunSeconds(0.3f);
    Burn(5);
    // Knockout is listed in the noFireUpStates given to the module in the fixture.
    EXPECT_FALSE(module->IsFireUp()) << "a body that is down does not catch fire";
}

TEST_F(FireAffectTest, AnotherStatePutsTheFlamesOutAtOnceButTheFallStillComes) {
    Burn(5);
    const Ref<ParticleSystem> flames = Flames();
    ASSERT_TRUE(flames);
    RunSeconds(1);
    states->ChangeState(ActorStates::Idle);
    EXPECT_FALSE(module->IsFireUp());
    EXPECT_FALSE(flames->IsEmitting());
    EXPECT_FALSE(Flames());
    // With the second already run, this makes 3.1 s since the figure caught fire, just past the
    // fall.
    RunSeconds(2.1f);
    EXPECT_TRUE(states->IsState(ActorStates::Knockout));
}

TEST_F(FireAffectTest, TheFlamesFindRoomOnTheHipsOfAGuestWhoCatchesFireForTheFirstTime) {
    // Taking the flames from the pool and playing them come once for the whole club; each guest's hips are his own.
    SceneObject& flames = pool->GetParticle().Owner();
    // Starts counting after the flame has left the pool, so only the change of parent is measured.
    const engine::test::AllocationCounter allocations;
    flames.SetParent(hips.Get());
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(Flames().Get(), flames.GetComponent<ParticleSystem>().Get());
}

}  // namespace
}  // namespace fernwick::test
