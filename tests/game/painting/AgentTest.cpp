/*
 * Checks how a stain soaks up agent, when it foams and when brushes begin to work on it. The
 * fixture sets up the foam's particle pool, spawns a stain and adds the agent component to the
 * stain's container, then runs frames before the test begins. Tests pour agent in with
 * UpdateFullness and read the result from the component, the container's dirty mark and the paint
 * on the layer.
 */
#include "PaintingTest.h"
#include "game/painting/agent/AgentCleanable.h"

namespace fernwick::test {
namespace {

/// A stain that needs agent, beside the pool that its foam comes from.
class Agent : public PaintingTest {
protected:
    Agent() {
        Spawn(R"({"components": {"ObjectPooler": {}, "ObjectPoolerInstaller": {"objectPooler": "."}},
            "children": {"Foam": {"components": {"ParticlesPool": {"poolType": "CleanDirtFx", "count": 2,
                "effect": "effects/agent_foam"}}}}})");
        stain = &SpawnStain();
        stain->container->Owner().AddComponent<AgentCleanable>();
        agent = stain->container->GetComponent<AgentCleanable>();
        agent->OnStartCleaning.Add([this] { ++starts; });
        RunFrames();
    }

    Stain* stain = nullptr;
    Ref<AgentCleanable> agent;
    int starts = 0;
};

TEST_F(Agent, SoaksUpAgentThenLetsBrushesWorkAboveHalf) {
    EXPECT_TRUE(stain->container->IsDirty());
    // Amounts add up: 0.05, then 0.5, then 0.51. The mark goes only above half, so the last 0.01
    // is what clears it.
    agent->UpdateFullness(0.05f);
    EXPECT_EQ(starts, 1) << "even too little to foam counts";
    EXPECT_FALSE(agent->IsFoaming());
    agent->UpdateFullness(0.45f);
    EXPECT_TRUE(agent->IsFoaming());
    EXPECT_TRUE(stain->container->IsDirty()) << "exactly half stays marked";
    agent->UpdateFullness(0.01f);
    EXPECT_FALSE(stain->container->IsDirty());
    // Pouring in more than there is room for stops at 1.
    agent->UpdateFullness(2);
    EXPECT_TRUE(agent->IsFull());
    EXPECT_EQ(agent->Fullness(), 1);
    EXPECT_EQ(starts, 1);
}

TEST_F(Agent, AFullOrFinishedStainIgnoresAgent) {
    agent->UpdateFullness(1);
    agent->FinalClean();
    EXPECT_TRUE(agent->IsFinallyCleaned());
    EXPECT_FALSE(agent->IsFoaming());
    agent->UpdateFullness(0.7f);
    EXPECT_EQ(agent->Fullness(), 1);
    EXPECT_EQ(starts, 1);

    // Resetting empties the stain and marks it dirty again. This time it is finished before any
    // agent arrives, so fullness stays at 0 and the start count, which the test keeps itself,
    // stays at 1.
    agent->ResetState();
    EXPECT_TRUE(stain->container->IsDirty());
    agent->FinalClean();
    agent->UpdateFullness(0.7f);
    EXPECT_EQ(agent->Fullness(), 0);
    EXPECT_EQ(starts, 1);
}

TEST_F(Agent, AStainWipedBeforeAnyAgentStartsNoFoam) {
    // The dirty mark is lifted by hand so that the brush can paint the stain with no agent in it.
    // The first agent then finds it painted and finishes it at once.
    stain->container->SetDirty(false);
    Wipe(*stain, 1);
    ASSERT_TRUE(stain->container->IsPainted());
    agent->UpdateFullness(0.6f);
    EXPECT_FALSE(agent->IsFoaming());
    EXPECT_TRUE(agent->IsFinallyCleaned());
}

TEST_F(Agent, MarkedBrushesLeaveItAsItIs) {
    // The extra text is spliced into the brush's JSON, hence its trailing comma. It gives the
    // brush a colour with zero alpha for stains still marked dirty.
    const Ref<SimpleWorldspacePainter> marked = SpawnBrush("materials/painting/wipe", R"("dirtyColor": "#00000000",)");
    marked->Draw(*stain->container, {0, 0, 0}, 3);
    RunFrames(12);
    EXPECT_EQ(PaintIn(stain->Layer()), 0);
    // 0.6 is above half, so the mark is gone and the very same stroke that left nothing before now
    // covers over nine tenths.
    agent->UpdateFullness(0.6f);
    marked->Draw(*stain->container, {0, 0, 0}, 3);
    RunFrames(12);
    EXPECT_GT(PaintIn(stain->Layer()), 0.9f);
}

}  // namespace
}  // namespace fernwick::test
