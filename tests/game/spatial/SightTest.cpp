/*
 * Checks the features that react to where the player is and looks: culling elements, the mending
 * of broken things, and particle effects tied to areas, together with the effect whose rate is
 * driven by a value. The player is both the main camera and an agent, so moving or turning that
 * one object feeds the view and the area checks alike. Area news takes some frames to arrive,
 * hence the running time before each look.
 */
#include "SpatialTest.h"
#include "game/spatial/culling/CullingGroupElement.h"
#include "game/spatial/effects/DynamicFx.h"
#include "game/spatial/refresh/ToolsRefresher.h"
#include "support/AllocationCounter.h"

namespace fernwick {
namespace {

/// For what depends on where the player stands and looks. The player starts at the origin, facing +Z.
class Sight : public SpatialTest {
protected:
    // Initialised after the base class's constructor, so the core and the spatial services exist
    // before the player joins them.
    SceneObject& player = Spawn(R"({"tag": "MainCamera", "components": {
        "Camera": {}, "DistanceCheckAgent": {"agentType": "Player", "collectAreas": true}}})");
};

TEST_F(Sight, CullingElementsLearnViewAndBandAlsoBeyondTheExpectedCount) {
    std::vector<Ref<CullingGroupElement>> crowd;
    for (int i = 0; i < 600; ++i) {
        crowd.push_back(Spawn(R"({"position": [0, 0, -7], "components": {"CullingGroupElement": {}}})")
                            .GetComponent<CullingGroupElement>());
    }
    RunFrames();
    // Leaves a gap near the start of the crowd; the last element must go on receiving its own
    // events and not a neighbour's.
    crowd.front()->SetEnabled(false);
    CullingGroupElement& last = *crowd.back();
    // The event is raised before the element takes over the new state, so a listener still finds
    // the old one.
    last.OnCullingStateChanged.Add([&](const CullingEvent& change) { EXPECT_EQ(last.IsActive(), change.wasVisible); });

    last.Owner().SetPosition({0, 0, 12});
    RunFrames();
    EXPECT_TRUE(last.IsActive() && last.HasBecomeVisible() && !crowd[0]->IsActive() && !crowd[1]->IsActive());
    EXPECT_EQ(last.LODDistance(), 2);
}

// Counts its mendings, so that a test can tell one from several.
struct Vase : Component, IRefreshable {
    void Refresh() override { ++mended; }
    int mended = 0;
};

// Nothing is mended by 99 s or in the 5 s under the player's eyes, and 1 s after turning away it
// is done. The interval thus ends between 99 s and 105 s, and coming due is not enough while the
// vase is in view.
TEST_F(Sight, BrokenThingsComeBackAfterTheIntervalBehindThePlayersBack) {
    NewArea(R"("areaZoneType": "Bar", "areaFunction": "GameZoneArea")", {0, 0, 5}, Vec3(4));
    Vase& vase = NewAgent("Prop", {0, 0, 5}).Owner().AddComponent<Vase>();
    RunFrames(3);
    // Switched off and on before the vase registers, so the refresher must also work after a
    // restart.
    FindComponent<ToolsRefresher>()->SetEnabled(false);
    FindComponent<ToolsRefresher>()->SetEnabled(true);

    vase.OnRegisterToRefresh(vase);
    player.SetRotation(Euler(0, 180, 0));
    RunSeconds(99);
    player.SetRotation(IdentityRotation);
    RunSeconds(5);
    EXPECT_EQ(vase.mended, 0);
    player.SetRotation(Euler(0, 180, 0));
    RunSeconds(1);
    EXPECT_EQ(vase.mended, 1);
}

// Without a scale the areas have a radius of 0.5, so x = 6 lies in the gap between them. There the
// effect of one area stops within 0.5 s, while the one shared by both bridges the walk across and
// ends only after the player has left both behind.
TEST_F(Sight, AreaEffectsFollowThePlayerWithGraceBetweenNeighbours) {
    const SceneObject& place = Spawn(R"({"components": {
        "AreaParticlesActivator": {"playerAgentType": "Player", "checkArea": "A", "fxes": ["Dust"]},
        "MultiAreasParticlesActivator": {"playerAgentType": "Player", "checkAreas": ["A", "B"], "fxes": ["Smoke"]}},
      "children": {
        "A": {"position": [5, 0, 0], "components": {"DistanceCheckArea": {}}},
        "B": {"position": [7, 0, 0], "components": {"DistanceCheckArea": {}}},
        "Dust": {"components": {"ParticleSystem": {"loop": true, "rate": 20, "lifetime": 0.1, "playOnAwake": true}}},
        "Smoke": {"components": {"ParticleSystem": {}}}}})");
    const auto after = [&](float x, float seconds) {
        player.SetPosition({x, 0, 0});
        RunSeconds(seconds);
        return std::pair(place.Find("Dust")->GetComponent<ParticleSystem>()->IsPlaying(),
                         place.Find("Smoke")->IsActive());
    };
    EXPECT_EQ(after(0, 2), std::pair(false, false));
    EXPECT_EQ(after(5, 2), std::pair(true, true));
    EXPECT_EQ(after(6, 0.5f), std::pair(false, true));
    EXPECT_EQ(after(7, 2), std::pair(false, true));
    EXPECT_EQ(after(9, 2), std::pair(false, false));
}

// The player is in place before the effects exist. The wait of 3 s outlasts the 2 s within which
// an effect is hidden in the test above, so a countdown begun on waking would show.
TEST_F(Sight, AreaEffectsStayShownForAPlayerWhoIsInsideAsTheyWake) {
    player.SetPosition({7, 0, 0});
    const SceneObject& place = Spawn(R"({"components": {
        "MultiAreasParticlesActivator": {"playerAgentType": "Player", "checkAreas": ["A", "B"], "fxes": ["Smoke"]}},
      "children": {
        "A": {"position": [5, 0, 0], "components": {"DistanceCheckArea": {}}},
        "B": {"position": [7, 0, 0], "components": {"DistanceCheckArea": {}}},
        "Smoke": {"components": {"ParticleSystem": {}}}}})");
    RunSeconds(3);
    EXPECT_TRUE(place.Find("Smoke")->IsActive());
    player.SetPosition({0, 0, 0});
    RunSeconds(2);
    EXPECT_FALSE(place.Find("Smoke")->IsActive());
}

struct Tap : Component {
    static void Describe(Schema<Tap>& schema) { schema.Required("flow", &Tap::flow); }
    DynamicFx flow;
};

TEST_F(Sight, ADynamicEffectPlaysOnlyAboveItsThreshold) {
    const SceneObject& tap =
        Spawn(R"({"components": {"ParticleSystem": {"loop": true, "lifetime": 0.1, "playOnAwake": true},
        "Tap": {"flow": {"fx": ".", "minRate": 10, "maxRate": 30}}}})");
    DynamicFx& flow = tap.GetComponent<Tap>()->flow;
    flow.Initialize();
    // Between the limits the rate is interpolated: 0.5 gives 10 + 0.5 * 20 = 20. A value of 7 is
    // held at the maximum of 30, and 0.01 is under the threshold and gives 0 instead of 10.2. The
    // last value makes sure that a running effect is stopped again.
    for (const auto& [value, rate] : {std::pair(0.01f, 0.f), {0.5f, 20.f}, {7.f, 30.f}, {-1.f, 0.f}}) {
        flow.UpdateRate(value);
        RunSeconds(0.5f);
        EXPECT_EQ(flow.CurrentRate(), rate);
        EXPECT_EQ(tap.GetComponent<ParticleSystem>()->IsPlaying(), rate > 0);
    }
}

TEST_F(Sight, ADynamicEffectDrivenToItsHighestRateTakesNoNewMemory) {
    const SceneObject& tap = Spawn(R"({"components": {"ParticleSystem": {"loop": true, "lifetime": 0.5,
        "maxParticles": 500}, "Tap": {"flow": {"fx": ".", "minRate": 0, "maxRate": 120}}}})");
    DynamicFx& flow = tap.GetComponent<Tap>()->flow;
    flow.Initialize();
    RunSeconds(0.5f);  // the club's services' own first room
    // Set before counting begins, so what is measured is the flow itself building up.
    flow.UpdateRate(1);
    const test::AllocationCounter allocations;
    RunSeconds(1);
    // At 120 a second and a life of 0.5 s about 60 particles are alive, so this proves that the
    // effect really ran while nothing was allocated.
    EXPECT_GT(tap.GetComponent<ParticleSystem>()->ParticleCount(), 40);
    EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace
}  // namespace fernwick
