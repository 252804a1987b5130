#include "game/quests/core/IQuestContainer.h"
#include "game/quests/core/Quest.h"
#include "game/quests/core/QuestSystem.h"
#include "soak/Bot.h"

namespace fernwick::soak {
namespace {

/// Walks up to the hall side of the bar when the barman has a job waiting, and stays until he has told it and it runs.
class BarJob final : public Purpose {
public:
    bool Choose(Bot&) override {
        _quests = FindComponent<QuestSystem>();
        if (!_quests) return false;
        const Ref<IQuestContainer> giver = _quests->CurrentComeToContainer();
        return giver && giver->ContainerId() == "bar" && !_quests->CurrentQuest();
    }

    Progress Step(Bot& bot) override {
        if (!_quests) return Progress::GivenUp;
        if (!bot.WalkNear(AtTheBar, 0.4f)) return Progress::Going;
        test::Player& player = bot.Player();
        player.LookAt(Vec3(9, 1.6f, -0.8f));
        const auto running = [&] {
            const Ref<Quest> quest = _quests ? _quests->CurrentQuest() : nullptr;
            const Ref<IQuestContainer> giver = _quests ? _quests->CurrentQuestContainer() : nullptr;
            return quest && giver && giver->ContainerId() == "bar";
        };
        return player.WaitUntil(running, 20) ? Progress::Done : Progress::GivenUp;
    }

private:
    /// On the hall side of the counter, between two stools.
    static constexpr Vec3 AtTheBar{6.0f, 0, -0.8f};

    Ref<QuestSystem> _quests;
};

const RegisterPurpose<BarJob> registered("bar_job");

}  // namespace
}  // namespace fernwick::soak
