#include <memory>

#include "engine/scene/Engine.h"
#include "game/progress/money/MoneySystem.h"
#include "game/progress/save/SaveService.h"
#include "soak/Bot.h"
#include "soak/Dialogs.h"

namespace fernwick::soak {
namespace {

/// Leaves for the title screen from the settings and closes the game with its QUIT, answering yes, to start it again on
/// the same save and find the money and the day as they were: the soak checks them once the club is open again.
class Restart final : public Purpose {
public:
    bool Choose(Bot&) override { return true; }

    Progress Step(Bot& bot) override {
        // Pay just earned flies to the counter first, and the counter runs up to it.
        const auto money = [] { return OfTheClub<MoneySystem>().CurrentMoney(); };
        for (int looks = 0; looks < 5; ++looks) {
            const int before = money();
            bot.Player().Wait(1);
            if (money() == before) break;
        }
        if (!OpenSettings(bot.Player())) return Progress::GivenUp;
        // Pay that set off for the counter just before the settings stopped the game waits on its way there, and lands
        // as the club is left: the money to find again is the club's last.
        const auto last = std::make_shared<int>(money());
        OfTheClub<MoneySystem>().OnMoneyChanged.Add([last](int balance) { *last = balance; });
        const int day = OfTheClub<SaveService>().GetCurrentDay();
        bot.Player().Tap("Card/TitleScreen");
        if (!bot.Player().WaitUntil([] { return Scenes::ActiveName() == "SplashScene"; }, 10)) {
            Log::Error("The title screen did not come");
            return Progress::GivenUp;
        }
        bot.Player().Wait(0.6f);
        bot.Player().Tap("Splash/Quit");
        bot.Player().Wait(0.3f);
        bot.Player().Tap("QuitWarning/Card/Yes");
        if (!Engine::Current().IsQuitRequested()) {
            Log::Error("QUIT on the title screen did not close the game");
            return Progress::GivenUp;
        }
        bot.Quit({*last, day});
        return Progress::Done;
    }
};

const RegisterPurpose<Restart> registered("restart");

}  // namespace
}  // namespace fernwick::soak
