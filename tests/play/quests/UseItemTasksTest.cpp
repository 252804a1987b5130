#include "game/grab/pickups/Pickup.h"
#include "game/grab/reporters/ItemUseReporter.h"
#include "game/hud/hints/HintTargeter.h"
#include "game/player/hands/IHeldItemProvider.h"
#include "game/props/food/Food.h"
#include "game/quests/core/Quest.h"
#include "game/quests/tasks/UseItemTask.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

/// A quest of one use-item task, launched by the test, with the kitchen's fruit and the bar's bottles at hand.
class UseItemTasks : public PlayTest {
protected:
    /// Launches a quest of this one task, and counts the uses that it hears and how often it reports itself done.
    template <class Task>
    Task& Launch(std::string_view settings, std::string_view children = "{}") {
        SceneObject& quest = Spawn(fmt::format(
            R"({{"components": {{"Quest": {{"questData": {{"questId": "use_job"}}}}}},
                 "children": {{"Task": {{"components": {{{}}}, "children": {}}}}}}})",
            settings, children));
        RunFrames();
        Task& found = *quest.Find("Task")->GetComponent<Task>();
        found.OnChangeCompleteStatus.Add([this](QuestTask&, bool done) { completions += done ? 1 : 0; });
        found.OnChangeCompletedSubTasksCount.Add([this](QuestTask&) { ++counted; });
        quest.GetComponent<Quest>()->Launch();
        return found;
    }

    static Ref<Component> Held() { return Get<IHeldItemProvider>().HeldItem().As<Component>(); }
    static bool Marked(const SceneObject& object) { return Get<HintTargeter>().IsTargetHinted(object); }
    void Take(const SceneObject& item, Vec3 from, float heading) {
        player.PlaceAt(from, heading);
        player.LookAt(item.Position() + Vec3(0, 0.04f, 0));
        player.Wait(0.2f);
        player.Press(Verb::Grab);
        player.Wait(0.6f);
        ASSERT_TRUE(Held() && &Held()->Owner() == &item) << "took " << (Held() ? Held()->Owner().Path() : "nothing");
    }
    /// Holds use on what the hand holds until it is eaten or emptied.
    void UseUp(const std::function<bool()>& done) {
        player.Hold(Verb::Use);
        ASSERT_TRUE(player.WaitUntil(done, 9));
        player.Release(Verb::Use);
        player.Wait(0.3f);
    }

    int completions = 0;
    int counted = 0;
};

TEST_F(UseItemTasks, OnlyUsesOfTheChosenKindCountAndABottleBroughtInLaterIsMarkedAndCounted) {
    UseItemTask& task = Launch<UseItemTask>(
        R"("UseItemTask": {"itemTypes": ["Bottle"], "taskData": {"taskDescription": "Drink up", "subTaskCount": 2}})");
    const size_t bottles = task.TargetReporters().size();
    EXPECT_GE(bottles, 2u) << "the bottles about the club";
    for (const Ref<ItemUseReporter>& reporter : task.TargetReporters())
        EXPECT_EQ(reporter->PickupType().Name(), "Bottle");

    // An apple is no bottle.
    SceneObject& apple = Player::Find("Props/Kitchen/Apple1");
    Take(apple, {12.8f, 0, -3.02f}, 90);
    UseUp([&] { return !apple.IsActive(); });
    EXPECT_EQ(counted, 0);

    SceneObject& beer = Player::Find("Props/Hall/Beer1");
    Take(beer, {6.4f, 0, -3.2f}, 90);
    UseUp([&] { return counted == 1; });
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(task.SubTaskCompletedCount(), 1);

    // A bottle put away is dropped from the list.
    SceneObject& away = Player::Find("Props/Hall/Beer2");
    const size_t before = task.TargetReporters().size();
    away.SetActive(false);
    EXPECT_EQ(task.TargetReporters().size(), before - 1);

    SceneObject& late =
        Spawn(R"({"prefab": "prefabs/props/bottles#lager", "position": [7.17, 1.08, -3.2], "rotation": [0, 265, 0]})");
    player.Wait(0.3f);
    EXPECT_EQ(task.TargetReporters().size(), before) << "found as it comes";
    EXPECT_TRUE(Marked(late));
    Take(late, {6.4f, 0, -3.2f}, 90);
    UseUp([&] { return completions == 1; });
    EXPECT_EQ(counted, 2);
    EXPECT_FALSE(Marked(late)) << "done, it marks nothing";

    const size_t done = task.TargetReporters().size();
    away.SetActive(true);
    EXPECT_EQ(task.TargetReporters().size(), done) << "a finished task listens no more";
}

// The zone is the box of the area's scale about its middle: fruit eaten inside it counts, fruit eaten over it but
// above the box does not, and the zone carries a marker of its own.
TEST_F(UseItemTasks, InAZoneOnlyUsesMadeInsideItsBoxCount) {
    UseItemInZoneTask& task = Launch<UseItemInZoneTask>(
        R"("UseItemInZoneTask": {"zoneArea": "Zone", "zoneHintTarget": "Zone",
            "taskData": {"taskDescription": "Eat in the kitchen", "subTaskCount": 2}})",
        R"({"Zone": {"position": [13, 1, -2.7], "scale": [2, 2, 2],
                     "components": {"DistanceCheckArea": {"areaFormType": "Box"}, "ZoneHintableTarget": {}}}})");
    player.Wait(0.2f);
    EXPECT_TRUE(task.IsZoneHinted());

    SceneObject& apple = Player::Find("Props/Kitchen/Apple1");
    Take(apple, {12.8f, 0, -3.02f}, 90);
    UseUp([&] { return !apple.IsActive(); });
    EXPECT_EQ(counted, 1);

    // The box made low, from the floor to the knee: the next fruit is eaten right over it.
    SceneObject& zone = *task.Owner().Find("Zone");
    zone.SetPosition({13, 0.25f, -2.7f});
    zone.SetLocalScale({2, 0.5f, 2});
    SceneObject& banana = Player::Find("Props/Kitchen/Banana1");
    Take(banana, {12.8f, 0, -2.34f}, 90);
    UseUp([&] { return !banana.IsActive(); });
    EXPECT_EQ(counted, 1) << "eaten above the box";

    zone.SetPosition({13, 1, -2.7f});
    zone.SetLocalScale({2, 2, 2});
    SceneObject& second = Player::Find("Props/Kitchen/Apple2");
    Take(second, {12.8f, 0, -2.7f}, 90);
    UseUp([&] { return !second.IsActive(); });
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(task.IsZoneHinted());
}

}  // namespace
}  // namespace fernwick::test
