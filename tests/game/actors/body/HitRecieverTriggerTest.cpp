/*
 * Flies a ball into a trigger box and checks which entries are heard as hits and what such a hit
 * carries. The same scene is built for each case with another tag or speed, and only the tagged
 * ball at 4 m/s is to be heard.
 */
#include "engine/physics/RigidBody.h"
#include "game/actors/body/hits/HitRecieverTrigger.h"
#include "game/actors/framework/ActorsTest.h"
#include "support/Near.h"

namespace fernwick {
namespace {

class HitRecieverTriggerTest : public ActorsTest {};

TEST_F(HitRecieverTriggerTest, ABodyThatEntersFastEnoughAndWearsTheTagIsAHitThatPushesAsItMoves) {
    struct Case {
        std::string_view visitor;
        float speed;
        bool hits;
    };
    for (const auto& [visitor, speed, hits] :
         {Case{R"("tag": "HitSource")", 4, true}, Case{R"("tag": "HitSource")", 1, false},
          Case{R"("tag": "Untagged")", 4, false}}) {
        SCOPED_TRACE(fmt::format("{} at {} m/s", visitor, speed));
        SceneObject& trigger = Spawn(R"({"components": {"RigidBody": {"kinematic": true},
            "BoxCollider": {"isTrigger": true, "size": 1}, "HitRecieverTrigger": {}}})");
        // The box's near face is at z -0.5 and the ball's radius is 0.2, so they first touch with
        // its centre at -0.7. Even at 1 m/s that takes 0.8 s of the 1.5 s run, so the slow ball
        // does enter and is silent for its speed alone.
        SceneObject& ball = Spawn(fmt::format(R"({{"position": [0, 0, -1.5], {}, "components": {{
            "RigidBody": {{"useGravity": false}}, "SphereCollider": {{"radius": 0.2}}}}}})",
                                              visitor));
        std::vector<HitParam> heard;
        trigger.GetComponent<HitRecieverTrigger>()->OnHit.Add([&](const HitParam& hit) { heard.push_back(hit); });
        ball.GetComponent<RigidBody>()->SetVelocity({0, 0, speed});
        RunSeconds(1.5f);

        ASSERT_EQ(heard.size(), hits ? 1u : 0u);
        if (!hits) continue;
        const HitParam& hit = heard.front();
        EXPECT_EQ(hit.gameObject, &ball);
        EXPECT_EQ(hit.impactType, ImpactType::None);
        EXPECT_EQ(hit.damage, 0);
        EXPECT_FALSE(hit.isPlayerCaused);
        EXPECT_TRUE(engine::test::Near(hit.impulse, {0, 0, speed}, 0.01f));
        // At 4 m/s the ball covers 0.15 m in under 0.04 s, which leaves room for the entry being
        // noticed a little late.
        EXPECT_NEAR(hit.point.z, -0.7f, 0.15f) << "the ball's centre as it came in";
        trigger.SetActive(false);
        ball.SetActive(false);
    }
}

}  // namespace
}  // namespace fernwick
