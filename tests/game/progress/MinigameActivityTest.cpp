/*
 * Checks that nested minigames announce one start and one end.
 */
#include "game/progress/activity/MinigameActivityService.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using MinigameActivity = engine::test::EngineTest;

TEST_F(MinigameActivity, OnlyTheFirstBeginningAndTheLastEndAreAnnounced) {
    MinigameActivityService activity;
    std::vector<bool> changes;
    activity.ActiveStateChanged.Add([&](bool active) { changes.push_back(active); });

    // An exit without an enter must be ignored. A count that fell to -1 would hide the first real
    // beginning.
    activity.Exit();
    activity.Enter();
    activity.Enter();
    activity.Exit();
    EXPECT_TRUE(activity.IsAnyMinigameActive());
    activity.Exit();
    EXPECT_EQ(changes, (std::vector{true, false}));
}

}  // namespace
}  // namespace fernwick
