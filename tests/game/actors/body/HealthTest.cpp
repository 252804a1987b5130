/*
 * Damage goes in through a FightTarget, and the HealthContainer wired to it answers with its
 * health and two events, which the fixture records as a count of kills and a list of the damage
 * taken. The tests let time run between blows to see when health grows back and when it no longer
 * may.
 */
#include "../ActorBodyTest.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/body/health/HealthContainer.h"

namespace fernwick {
namespace {

class HealthTest : public ActorBodyTest {
protected:
    HealthTest() {
        SceneObject& object =
            Spawn(R"({"components": {"FightTarget": {}, "HealthContainer": {"fightTarget": ".:FightTarget"}}})");
        target = object.GetComponent<FightTarget>();
        health = object.GetComponent<HealthContainer>();
        health->OnKilled.Add([this] { ++kills; });
        health->OnDamageTake.Add([this](float damage) { taken.push_back(damage); });
    }

    Ref<FightTarget> target;
    Ref<HealthContainer> health;
    int kills = 0;
    std::vector<float> taken;
};

TEST_F(HealthTest, GrowsBackOnlyASecondAfterTheLastBlow) {
    target->TakeDamage(10);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 90);
    RunSeconds(0.6f);
    target->TakeDamage(10);
    // By now 1.5 s have passed since the first blow but only 0.9 s since the second, so an
    // unchanged 80 shows that each blow restarts the wait.
    RunSeconds(0.9f);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 80);
    // A second after the last blow it grows at one a second.
    RunSeconds(1.1f);
    EXPECT_NEAR(health->CurrentHealth(), 81, 0.1f);
    RunSeconds(30);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 100);
    EXPECT_EQ(taken, (std::vector<float>{10, 10}));
}

TEST_F(HealthTest, DiesOnceAndStaysAtZeroUntilReset) {
    target->TakeDamage(95);
    RunSeconds(2);
    // 95 left 5 and two seconds grew back about 1, so this blow overshoots; the exact zero shows
    // that health stops there.
    target->TakeDamage(10);
    EXPECT_EQ(health->CurrentHealth(), 0);
    EXPECT_EQ(kills, 1);
    // Nothing grows back, and further blows count for nothing.
    RunSeconds(3);
    target->TakeDamage(10);
    EXPECT_EQ(health->CurrentHealth(), 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(taken.size(), 2u);

    health->ResetHealth();
    EXPECT_EQ(health->CurrentHealth(), 100);
    target->TakeDamage(100);
    EXPECT_EQ(kills, 2);
}

}  // namespace
}  // namespace fernwick
