/*
 * Spawns a Muhamor in a scene that lacks the trip effect and expects the error that reports it.
 */
#include "game/weapons/WeaponsTest.h"

namespace fernwick {
namespace {

using namespace engine::test;

TEST_F(WeaponsTest, AToadstoolWithoutTheTripEffectInItsSceneIsToldOf) {
    const ExpectedError told("a toadstool needs the trip effect in its scene, and there is none");
    Spawn(R"({"name": "Toadstool", "components": {"Muhamor": {}}})");
    RunFrames();
}

}  // namespace
}  // namespace fernwick
