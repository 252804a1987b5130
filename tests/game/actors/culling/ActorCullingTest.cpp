#include "../ActorBodyTest.h"
#include "game/actors/culling/ActorCullingModule.h"

namespace fernwick {
namespace {

/// The club's bands end at 4, 9 and 16 m; the camera looks along +Z from the origin.
class ActorCulling : public ActorBodyTest {
protected:
    ActorCulling() {
        culling = NewActor(R"("CullingGroupElement": {"radius": 0.5}, "ActorCullingModule": {})")
                      .GetModule<ActorCullingModule>();
        culling->OnCullingStateChanged.Add([this](const ActorCullingEvent& change) { changes.push_back(change); });
        RunFrames();
    }

    bool ActiveAt(Vec3 position) {
        culling->Owner().SetPosition(position);
        RunFrames();
        return culling->IsActive();
    }

    Ref<ActorCullingModule> culling;
    std::vector<ActorCullingEvent> changes;
};

TEST_F(ActorCulling, IsActiveNearOrInViewButNotFarBehind) {
    for (const auto& [position, active] : {std::pair(Vec3(0, 0, 2), true),
                                           {Vec3(0, 0, -2), true},
                                           {Vec3(0, 0, -6), false},
                                           {Vec3(0, 0, 12), true},
                                           {Vec3(0, 0, -12), false}}) {
        EXPECT_EQ(ActiveAt(position), active) << position.z;
    }
}

TEST_F(ActorCulling, ForcingRaisesItsOwnEventsForAnActorOutOfView) {
    ASSERT_FALSE(ActiveAt({0, 0, -12}));
    changes.clear();
    culling->SetForceVisible(true);
    EXPECT_TRUE(culling->IsActive());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].isVisible && changes[0].hasBecomeVisible && !changes[0].wasVisible);

    // Back to the nearest band, unseen: released, it follows the camera alone.
    ASSERT_TRUE(ActiveAt({0, 0, -2}));
    culling->SetForceVisible(false);
    EXPECT_FALSE(culling->IsActive());
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_TRUE(changes[2].wasVisible && changes[2].hasBecomeInvisible && !changes[2].isVisible);
}

}  // namespace
}  // namespace fernwick
