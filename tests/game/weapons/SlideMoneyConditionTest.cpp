/*
 * Follows bills from two money packs to the opening of a case item. A toss raises the pack's
 * count, the condition adds it to one total and saves that under its id, and at the required
 * number the item is earned and the condition lets go of the packs. Frames must run after set-up,
 * because the condition looks for the packs itself.
 */
#include "engine/scene/Scenes.h"
#include "game/hud/TaskItemParts.h"
#include "game/hud/taskitems/TaskItem.h"
#include "game/hud/taskitems/TaskItemLogic.h"
#include "game/progress/save/SaveService.h"
#include "game/publisher/OrswayConfig.h"
#include "game/weapons/money/MoneyPack.h"
#include "game/weapons/money/SlideMoneyOpenCondition.h"
#include "support/EngineTest.h"

namespace fernwick {
namespace {

using namespace engine::test;

/// A case whose item opens once three bills have left the two money packs, which share one bill in the pool.
class SlideMoneyCondition : public EngineTest {
protected:
    SlideMoneyCondition() {
        // This config is shared by the whole program, so it is reset here and again in the
        // destructor; values left by one test would otherwise reach the next.
        OrswayConfig::RemoteConfig() = {};
        Spawn(R"({"children": {"Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
                               "Save": {"components": {"SaveServiceInstaller": {}}},
                               "Pool": {"components": {"PickupPoolingInstaller": {"pooling": "."}, "PickupPooling": {"templates": [
                                   {"prefab": "prefabs/props/bill", "components": {"PickupPoolingItem": {"poolingItemCount": {
                                       "countOfEachItem": 0, "maxCountOfEachItem": 1, "instantiateExtraItems": true}}}}]}}},
                               "Hand": {"components": {"HandsGrabber": {"attachPoint": ".", "handColliderRight": "Palm"},
                                   "HandsColliders": {}, "VRCoreInstaller": {"handsGrabber": ".", "handsColliders": "."}},
                                   "children": {"Palm": {"components": {"SphereCollider": {"radius": 0.05}}}}}}})");
        Spawn(R"({"components": {"TaskItemLogic": {}}, "children": {)" + TaskItemParts("camera", "item_money") + R"(,
            "Condition": {"components": {"SlideMoneyOpenCondition": {"taskItemToOpen": "../Item", "requiredCount": 3,
                "conditionDescription": "Slide bills off a money pack", "saveId": "case_money"}}}}})");
        // The packs come after the condition, whose settings name none of them, so they can only
        // be counted if it finds them.
        for (const char* name : {"PackA", "PackB"}) {
            packs.push_back(Spawn(fmt::format(R"({{"name": "{}", "components": {{"MoneyPack": {{
                "moneySingleType": "MoneySingle", "topMoneySpawnPoint": "Top", "bottomMoneySpawnPoint": "Bottom"}}}},
                "children": {{"Top": {{}}, "Bottom": {{}}}}}})",
                                              name))
                                .GetComponent<MoneyPack>());
        }
        condition = FindComponents<SlideMoneyOpenCondition>().at(0);
        item = FindComponents<TaskItem>().at(0);
        RunFrames(3);
    }
    ~SlideMoneyCondition() override { OrswayConfig::RemoteConfig() = {}; }

    /// One toss of a bill, and the frame after it.
    void Toss(MoneyPack& pack) {
        // The first bill leaves at once and the next only 0.3 s later, so stopping after one frame
        // gives exactly one.
        pack.StartTossing();
        RunFrames(1);
        pack.StopTossing();
        RunFrames(1);
    }

    std::vector<Ref<MoneyPack>> packs;
    Ref<SlideMoneyOpenCondition> condition;
    Ref<TaskItem> item;
};

TEST_F(SlideMoneyCondition, BillsOffAnyPackCountTowardsTheGoalAndAreSavedTillItOpens) {
    EXPECT_EQ(condition->MoneyPacks().size(), 2u) << "every pack, found a frame after set-up";
    Toss(*packs[0]);
    // The pool's one bill is still out from the first pack, so this toss has none to show.
    Toss(*packs[1]);
    EXPECT_EQ(condition->CurrentCount(), 2) << "a bill is counted even with no bill in the pool to fly";
    EXPECT_NEAR(condition->Progress(), 2 / 3.0f, 1e-5f);
    EXPECT_EQ(Scenes::Services().Resolve<SaveService>()->GetConditionCount("case_money"), 2);
    EXPECT_FALSE(item->IsEarned());
    // The first pack again: what counts is the total, 2 + 1 = 3, not one bill for each pack.
    Toss(*packs[0]);
    EXPECT_TRUE(item->IsEarned());
    EXPECT_TRUE(condition->MoneyPacks().empty()) << "it stops listening once met";
}

}  // namespace
}  // namespace fernwick
