/*
 * Gives quest tests a small world: the core services, a save, a giver and tasks whose progress the
 * test controls. NewQuest writes a scene description, spawns it and runs frames before handing
 * back the quest. Task then finds a step by its letter, so a test can complete or undo it and read
 * its log. References to quests and tasks point into the spawned scene and hold no ownership.
 */
#pragma once

#include "engine/scene/Scenes.h"
#include "engine/scene/services/Installer.h"
#include "game/progress/save/SaveService.h"
#include "game/quests/core/IQuestContainer.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestTask.h"
#include "support/EngineTest.h"

namespace fernwick {

/// A task that does what the test tells it, and writes down what it was told.
class StepTask final : public QuestTask {
public:
    static void Describe(Schema<StepTask>& schema) { schema.Extends<QuestTask>(); }

    void OnRegisterQuest(bool) override { calls.push_back("register"); }
    void InitializeTask() override { calls.push_back("initialize"); }
    void StartTask() override {
        calls.push_back("start");
        // Completes from within StartTask, so the quest gets the report before its own call to
        // start the task has returned.
        if (completeOnStart) CompleteTask();
    }
    void ShowTask() override { calls.push_back("show"); }
    void HideTask() override { calls.push_back("hide"); }
    // Writes nothing to the log, which holds just the calls listed by the other overrides.
    void CompleteTask() override { RaiseCompleted(); }
    void ReleaseTask() override { calls.push_back("release"); }
    // Reports that the task no longer holds, as a real task would when its condition is lost.
    // Whether the quest steps back is up to the quest.
    void Undo() { OnChangeCompleteStatus(*this, false); }

    std::vector<std::string> calls;
    bool completeOnStart = false;

private:
    void Inject(Container&) override {}
};

/// A giver without an actor, for the quests below it.
class TestGiver final : public Component, public IQuestContainer {
public:
    static void Describe(Schema<TestGiver>& schema) {
        // Both settings are optional: NewQuest leaves them out and gets the id "giver" and no
        // tutorial.
        schema.Field("id", &TestGiver::_id).Field("tutorial", &TestGiver::_tutorial);
    }

    const std::string& ContainerId() const override { return _id; }
    bool IsTutorial() const override { return _tutorial; }
    // A view into the giver's own vector, empty until Awake has filled it.
    std::span<const Ref<Quest>> Quests() const override { return _quests; }
    Ref<SceneObject> QuestBubblePoint() const override { return Owner(); }

private:
    void Awake() override {
        // Collects the quests from the objects below, so a description has to place them under the
        // giver to have them offered.
        for (const Ref<Quest>& quest : GetComponentsInChildren<Quest>()) _quests.push_back(quest);
    }

    std::string _id = "giver";
    bool _tutorial = false;
    std::vector<Ref<Quest>> _quests;
};

/// The save, and a giver's quests of tasks that the test completes.
class QuestsTest : public test::EngineTest {
protected:
    QuestsTest() {
        Spawn(R"({"children": {"Core": {"prefab": "scenes/main/core", "children": {"Records": null}},
                               "Save": {"components": {"SaveServiceInstaller": {}}}}})");
    }

    /// A quest of `tasks` steps under a giver, the steps named A, B, ... and `boundary` listing those that are one.
    static Quest& NewQuest(int tasks, std::string_view boundary = "") {
        std::string children;
        for (int i = 0; i < tasks; ++i) {
            const char name = static_cast<char>('A' + i);
            // NewQuest(2, "B") yields "A" with isBoundary false, then a comma and "B" with
            // isBoundary true. The doubled braces are fmt's way to write single ones. Names are
            // single letters, so the count should stay within 26.
            children += fmt::format(R"({}"{}": {{"components": {{"StepTask": {{"isBoundary": {}}}}}}})", i ? "," : "",
                                    name, boundary.find(name) != std::string_view::npos);
        }
        SceneObject& giver = Spawn(fmt::format(
            R"({{"components": {{"TestGiver": {{}}}}, "children": {{"Quest": {{"components": {{"Quest": {{
                "questData": {{"questId": "q1"}}}}}}, "children": {{{}}}}}}}}})",
            children));
        // Lets the new quest start before the test touches it. Anything that must affect its
        // start, such as a saved completion, has to be set before NewQuest is called.
        RunFrames();
        return *giver.Find("Quest")->GetComponent<Quest>();
    }
    static StepTask& Task(Quest& quest, char name) {
        // Dereferences the result of the search at once, so the letter must be one of the steps
        // NewQuest made.
        return *quest.Owner().Find(std::string(1, name))->GetComponent<StepTask>();
    }
    static SaveService& Save() { return *Scenes::Services().Resolve<SaveService>(); }
};

}  // namespace fernwick
