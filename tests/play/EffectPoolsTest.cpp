/*
 * Plays one effect from the pool of nearly every pool type and waits briefly for its first
 * particle, so a pool whose effect stays empty is reported by name.
 */
#include "engine/scene/Scenes.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "play/support/PlayTest.h"

namespace fernwick {
namespace {

using EffectPoolsTest = test::PlayTest;

TEST_F(EffectPoolsTest, EveryEffectPoolOfTheClubShowsSomething) {
    const auto pooler = Scenes::Services().Resolve<ObjectPooler>();
    // A type added to the enum is covered without a change here.
    for (const EnumEntry& entry : EnumEntries<ObjectPoolType>()) {
        const auto type = static_cast<ObjectPoolType>(entry.value);
        if (type == ObjectPoolType::Default || type == ObjectPoolType::Cigarette) continue;
        ParticleSystem& effect = pooler->GetPooler<ParticlesPool>(type)->PlayAt({0, 1, 0});
        EXPECT_TRUE(RunUntil([&] { return effect.ParticleCount() > 0; }, 0.5f)) << entry.name;
    }
}

}  // namespace
}  // namespace fernwick
