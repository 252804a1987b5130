#include "engine/scene/Engine.h"
#include "game/player/finder/ItemFinderService.h"
#include "game/progress/income/IncomeLogic.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// The board's CASH OUT bar, from the first step out of the janitor's room.
class CashOutButton : public BothWaysTest {
protected:
    static Vec3 OnTheBar(float x, float y) { return Player::Find("Progress/Board").Position() + Vec3(x, y, -0.13f); }
};
PLAY_BOTH_WAYS(CashOutButton);

TEST_P(CashOutButton, TheWholeBarIsItsTargetAndATapOrAPressOnTheLabelCashesOut) {
    int cashOuts = 0;
    Get<IncomeLogic>().OnCashedOut.Add([&] { ++cashOuts; });
    // Set-up: a mess cleaned, so that there is something to cash.
    Get<IncomeLogic>().RegisterIncome(IncomeType::DirtCleanVomit);
    ASSERT_TRUE(player.WalkTo({5.6f, 0, -9.5f}));
    const SceneObject& button = Player::Find("Switch/CashOut");
    // Anywhere along it, from the C of its label to the coin, and from its top edge to its bottom one.
    for (const float x : {-0.5f, -0.25f, 0.0f, 0.25f, 0.45f}) {
        for (const float y : {-0.95f, -0.75f}) {
            player.LookAt(OnTheBar(x, y));
            player.Wait(0.05f);
            EXPECT_EQ(Get<ItemFinderService>().LookAtObject().Get(), &button) << "at " << x << ", " << y;
        }
    }
    player.LookAt(OnTheBar(-0.45f, -0.85f));
    player.Wait(0.3f);
    player.TakePicture(fmt::format("cash_out_on_its_label_{}", EnumName(GetParam())));
    if (GetParam() == InputMode::Touch) {
        player.Tap(Engine::Current().ScreenSize() / 2);
    } else {
        player.Press(Verb::Grab);
    }
    // It pays once the button has gone down.
    EXPECT_TRUE(player.WaitUntil([&] { return cashOuts == 1; }, 0.5f));
}

}  // namespace
}  // namespace fernwick::test
