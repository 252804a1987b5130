/*
 * Checks physics queries that are submitted in one frame and read in a later one. A test creates a
 * handle, submits a query on it, runs a frame and asks for the result, whose status tells a fresh
 * answer from none, a shortened one or a bad handle. The six boxes of the fixture stand in a row
 * along z, so expected hits follow from distance alone.
 */
#include "SpatialTest.h"
#include "engine/scene/FrameLoop.h"
#include "game/spatial/queries/AsyncPhysicsQueryFactory.h"

namespace fernwick {
namespace {

using enum AsyncPhysicsQueryReadStatus;

class AsyncQueries : public SpatialTest {
protected:
    AsyncQueries() {
        // Boxes at z 2, 4, 6, 8, 10 and 12, reaching half a metre either way.
        for (int z = 2; z <= 12; z += 2)
            Spawn(fmt::format(R"({{"position": [0, 0, {}], "components": {{"BoxCollider": {{}}}}}})", z));
    }

    AsyncPhysicsQueryFactory& queries = *Scenes::Services().Resolve<AsyncPhysicsQueryFactory>();
    std::span<const Ref<Collider>> found;
    std::optional<RaycastHit> hit;
};

TEST_F(AsyncQueries, AnswerAFrameLaterAndKeepTheAnswerUntilTheNext) {
    const auto ray = queries.CreateRaycastHandle({});
    const auto ball = queries.CreateSpherecastHandle(10, {});
    queries.SubmitRaycast(ray, {}, Vector::Up, 50);
    // Replaces the upward ray submitted just before, which would hit nothing. The direction has
    // length 7, yet the distance comes back as 1.5 m, the near face of the first box.
    queries.SubmitRaycast(ray, {}, {0, 0, 7}, 50);
    // Reaches about 5.1 m: the faces at 1.5 and 3.5 are hit, the one at 5.5 is not.
    queries.SubmitSpherecast(ball, {}, 0.1f, Vector::Forward, 5);
    EXPECT_EQ(queries.TryGetRaycastHit(ray, hit), NoResult);
    RunFrames();
    // A ray without a direction gives no new answer, so the earlier one must survive this frame.
    queries.SubmitRaycast(ray, {}, Vector::Zero, 50);
    RunFrames();

    ASSERT_EQ(queries.TryGetRaycastHit(ray, hit), Ready);
    EXPECT_NEAR(hit.value().distance, 1.5f, 1e-3f);
    std::span<const RaycastHit> hits;
    EXPECT_EQ(queries.TryGetSpherecastHits(ball, hits), Ready);
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_EQ(queries.TryGetRaycastHit(ball, hit), InvalidHandle);
}

TEST_F(AsyncQueries, AFullAnswerSaysThatItMayBeCutShort) {
    const auto overlap = queries.CreateOverlapHandle(1, {});
    // A radius of 20 covers all six boxes but just 5 are returned, hence the truncated status. A
    // radius of 8 touches the four whose near faces lie at 1.5, 3.5, 5.5 and 7.5.
    for (const auto& [radius, status, count] : {std::tuple(20.f, ReadyTruncated, 5u), std::tuple(8.f, Ready, 4u)}) {
        queries.SubmitOverlapSphere(overlap, {}, radius);
        RunFrames();
        EXPECT_EQ(queries.TryGetOverlapHits(overlap, found), status);
        EXPECT_EQ(found.size(), count);
    }
    EXPECT_THROW(queries.CreateOverlapHandle(6, {}), std::out_of_range);
}

TEST_F(AsyncQueries, AReleasedSlotRestsAFrameAndItsLateAnswerReachesNobody) {
    const auto old = queries.CreateOverlapHandle(1, {});
    queries.SubmitOverlapSphere(old, {}, 5);
    queries.ReleaseHandle(old);
    // The freed slot is not handed out in the same frame, as its query is still under way.
    EXPECT_NE(queries.CreateOverlapHandle(1, {}).SlotId, old.SlotId);
    RunFrames();

    const auto heir = queries.CreateOverlapHandle(1, {});
    // Releasing the old handle twice must not free the slot's new owner. Both share a SlotId, so
    // the slot number alone cannot decide whether a handle is valid.
    queries.ReleaseHandle(old);
    EXPECT_EQ(heir.SlotId, old.SlotId);
    EXPECT_EQ(queries.TryGetOverlapHits(heir, found), NoResult);
    EXPECT_EQ(queries.TryGetOverlapHits(old, found), InvalidHandle);
}

TEST_F(AsyncQueries, SubmittingAfterTheCutOffIsAnError) {
    const test::ExpectedError expected("AsyncPhysicsQueryFactory.SubmitRaycast called after schedule cutoff");
    // Runs in the FrameEnd phase, after the frame's queries have been scheduled. The expected
    // error has to be announced before the frame runs.
    FrameLoop::Insert(Phase::FrameEnd, "Late", &queries, [&] { queries.SubmitRaycast({}, {}, Vector::Up, 1); });
    RunFrames();
}

}  // namespace
}  // namespace fernwick
