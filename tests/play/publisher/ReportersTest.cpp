/*
 * Drives incomes and knockouts in the club and then reads back from the event journal what was
 * reported. The journal gathers lines over all the visits of a test, so the expected lists cover
 * every round of its loop together.
 */
#include "engine/platform/Files.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/body/health/HealthContainer.h"
#include "game/progress/income/IncomeLogic.h"
#include "game/publisher/Orsway.h"
#include "game/publisher/local/EventJournal.h"
#include "play/support/PlayTest.h"

namespace fernwick::test {
namespace {

class Reporters : public EngineTest {
protected:
    static std::vector<std::string> Contexts(std::string_view eventName) {
        std::vector<std::string> contexts;
        // A journal that cannot be read counts as empty, so the caller sees no events rather than
        // an error.
        std::istringstream journal(Files::Read(EventJournal::File()).value_or(""));
        for (std::string line; std::getline(journal, line);) {
            const Data entry = Data::Parse(line);
            if (entry["channel"].String() != "event" || entry["name"].String() != eventName) continue;
            contexts.push_back(entry["record"]["context"].String());
        }
        return contexts;
    }
};

TEST_F(Reporters, EachPaidIncomeIsReportedButTheWayInOnlyOnceARun) {
    Scenes::LoadProject();
    ASSERT_TRUE(RunUntil(Orsway::Initialized));
    for (int day = 0; day < 2; ++day) {
        Scenes::LoadNow("MainScene");
        IncomeLogic& income = *Scenes::Services().Resolve<IncomeLogic>();
        income.RegisterIncome(IncomeType::GraffityClean);
        // Must leave no trace: two rounds with two calls each still give only two Income entries.
        income.RegisterIncome(IncomeType::None);
        RunSeconds(3);
    }
    EXPECT_EQ(Contexts("Income"), std::vector<std::string>(2, "{incomeId: GraffityClean, amount: 10 }"));
    // Both rounds load the club, yet each point stands here once, because it is reported once a
    // run and not once a load.
    EXPECT_EQ(Contexts("GamePoint"),
              (std::vector<std::string>{R"({"PointID":"MainSceneLoaded"})", R"({"PointID":"VignetteFadeOut"})"}));
}

TEST_F(Reporters, ThePlayersKnockoutIsReportedOnceAVisit) {
    Scenes::LoadProject();
    ASSERT_TRUE(RunUntil(Orsway::Initialized));
    for (const int knockouts : {1, 2}) {
        Scenes::LoadNow("MainScene");
        const Ref<SceneObject> player = Scenes::Find("Player/Janitor");
        for (int knockout = 0; knockout < knockouts; ++knockout) {
            // Health is filled up again so that the second blow of a visit is a knockout of its
            // own.
            player->GetComponent<HealthContainer>()->ResetHealth();
            player->GetComponent<FightTarget>()->TakeDamage(1000);
            RunSeconds(0.2f);
        }
        // The view goes black, and the club opens again.
        RunSeconds(4);
    }
    // Three knockouts over two visits, one and then two, make two reports, each with an empty
    // context.
    EXPECT_EQ(Contexts("PlayerDeath"), std::vector<std::string>(2, ""));
}

}  // namespace
}  // namespace fernwick::test
