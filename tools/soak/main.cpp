#include <atomic>
#include <cstdlib>
#include <fstream>

#include <CLI/CLI.hpp>

#include "engine/assets/ContentCopy.h"
#include "engine/base/Hash.h"
#include "engine/jobs/Jobs.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/progress/money/MoneySystem.h"
#include "game/progress/save/SaveService.h"
#include "play/support/FinishedTutorial.h"
#include "soak/Bot.h"
#include "soak/MemoryReport.h"
#include "soak/Watchdog.h"
#include "support/TemporaryFolder.h"

namespace fernwick::soak {
namespace {

struct Options {
    double minutes = 1;
    double dayMinutes = 3;
    uint64_t seed = 1;
    std::optional<int> workers;
    bool memory = false;
    std::vector<std::string> only;
    bool tutorial = false;
};

struct Outcome {
    Bot::Tally tally;
    int days = 0;
    int launches = 0;
    int lost = 0;
    uint64_t hash = 0;
};

/// The game started once, from the club or from the title screen, until the bot quits or the time is up.
class Launch {
public:
    Launch(const Options& options, const std::filesystem::path& saves, double elapsed)
        : _engine({.manualClock = true, .seed = options.seed, .dataFolder = saves}), _elapsed(elapsed) {
        if (options.workers) Jobs::SetWorkerCount(*options.workers);
        // As the game does in its window, for the bot's looks to find what it would.
        Rendering::PrepareEachScene(true);
    }

    /// Game seconds since the first start.
    double Now() const { return _elapsed + Time::Real(); }
    /// On the clock of this start.
    double Local(double time) const { return time - _elapsed; }

private:
    Engine _engine;
    double _elapsed;
};

/// Days in the club until the time is up or the bot quits. False when it quit.
bool PlayDays(const Options& options, RandomGenerator& random, const Launch& launch, Outcome& outcome, Kept& kept) {
    const InputMode mode = options.seed % 2 == 0 ? InputMode::Touch : InputMode::KeyboardAndMouse;
    const double end = launch.Local(options.minutes * 60);
    double evening = 0;
    for (bool reopened = false;;) {
        Bot bot(mode, random, outcome.tally);
        if (!reopened) {
            ++outcome.days;
            fmt::print("day {} starts with {} MB, {} MB of it on the heap\n", outcome.days, ResidentMegabytes(),
                       HeapMegabytes());
            if (options.memory) fmt::print("{}", DescribeResidentMemory(MeasureResidentMemory()));
            evening = Min(end, Time::Real() + options.dayMinutes * 60 * random.Range(0.5f, 1.5f));
        }
        // Knocked out, the player wakes in the club opened anew, and the evening goes on.
        Ending ending = bot.PlayUntil(evening, end);
        if (ending == Ending::Evening && Time::Real() < end) ending = bot.EndDay(end);
        if (ending == Ending::Quit) {
            kept = bot.KeptOnQuitting();
            return false;
        }
        if (Time::Real() >= end) return true;
        reopened = ending == Ending::KnockedOut;
        if (!reopened && !bot.HasCashedOut()) return true;
    }
}

/// From the title screen into the club, where the money and the day are what they were before the game was closed.
void ComeBack(const Options& options, const Kept& kept, Bot::Tally& tally) {
    const InputMode mode = options.seed % 2 == 0 ? InputMode::Touch : InputMode::KeyboardAndMouse;
    Scenes::Start("SplashScene");
    test::Player player(mode);
    if (!player.WaitUntil([] { return Scenes::Find("**/Play/Pulse/Button") != nullptr; }, 20))
        throw std::runtime_error("The title screen did not show PLAY");
    player.Wait(0.5f);
    player.Tap("Play/Pulse/Button");
    if (!player.WaitUntil([] { return Scenes::ActiveName() == "MainScene" && FindComponent<PlayerMovement>(); }, 20))
        throw std::runtime_error("PLAY did not open the club");
    const int money = Scenes::Services().Resolve<MoneySystem>()->CurrentMoney();
    const int day = Scenes::Services().Resolve<SaveService>()->GetCurrentDay();
    if (money != kept.money || day != kept.day) {
        return Log::Error("Started again, the game has ${} on day {}, where it had ${} on day {}", money, day,
                          kept.money, kept.day);
    }
    ++tally.done["restart"];
}

Outcome Play(const Options& options) {
    const engine::test::TemporaryFolder saves;
    RandomGenerator random(options.seed);
    // The bot opens on a night after the boss's tutorial, unless it is asked to play that too.
    if (!options.tutorial) test::SaveFinishedTutorial(saves.Path());
    Outcome outcome;
    double elapsed = 0;
    std::optional<Kept> kept;
    for (;;) {
        const Launch launch(options, saves.Path(), elapsed);
        ++outcome.launches;
        Watchdog watchdog;
        bool quit = false;
        Guarded("The bot", [&] {
            if (kept) {
                ComeBack(options, *kept, outcome.tally);
            } else {
                Scenes::Start("MainScene");
            }
            Kept seen;
            quit = !PlayDays(options, random, launch, outcome, seen);
            if (quit) kept = seen;
        });
        outcome.lost += watchdog.Lost();
        outcome.tally.stuck += watchdog.StuckGuests();
        outcome.hash = CombineHashes(outcome.hash, watchdog.Hash());
        elapsed = launch.Now();
        if (!quit || elapsed >= options.minutes * 60) {
            const Data save = Scenes::Services().Resolve<SaveService>()->GetSaveData().ToData();
            outcome.hash = CombineHashes(outcome.hash, Crc32(save.ToString()));
            return outcome;
        }
    }
}

/// Each purpose with the times that it was done, and the booth game with the desk's buttons that it tried.
std::string DescribePurposes(const Bot::Tally& tally) {
    std::string line;
    for (const PurposeKind& kind : PurposeKinds()) {
        const auto count = [&](const std::map<std::string, int>& counts) {
            const auto found = counts.find(kind.name);
            return found == counts.end() ? 0 : found->second;
        };
        line += fmt::format("{}={}", kind.name, count(tally.done));
        if (kind.name == "dj_game") line += fmt::format("(buttons={})", tally.djButtons);
        line += ' ';
    }
    return line;
}

std::string DescribeGivenUp(const Bot::Tally& tally) {
    std::string line;
    for (const auto& [name, count] : tally.givenUp) line += fmt::format(" {}={}", name, count);
    return line.empty() ? " none" : line;
}

/// Purposes never done.
int Undone(const Bot::Tally& tally) {
    return static_cast<int>(std::ranges::count_if(PurposeKinds(), [&](const PurposeKind& kind) {
        const auto found = tally.done.find(kind.name);
        return found == tally.done.end() || found->second == 0;
    }));
}

}  // namespace
}  // namespace fernwick::soak

int main(int argc, char** argv) try {
    using namespace engine;

    fernwick::soak::Options options;
    CLI::App app("A bot plays the club on purpose, without a window.");
    app.add_option("--minutes", options.minutes, "Game minutes to play")->check(CLI::PositiveNumber);
    app.add_option("--day-minutes", options.dayMinutes, "The mean length of a day")->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Odd ones play with keys and mouse, even ones with fingers");
    app.add_option("--workers", options.workers, "Worker threads")->check(CLI::NonNegativeNumber);
    app.add_flag("--memory", options.memory, "Say where the resident memory lies at each day's start");
    app.add_option("--only", options.only, "Pursue only the purposes of these names");
    app.add_flag("--tutorial", options.tutorial, "Open on the first night, with the boss's tutorial to play");
    CLI11_PARSE(app, argc, argv);
    if (!options.only.empty()) fernwick::soak::KeepOnlyPurposes(options.only);
    // A run that opens on a night after the tutorial never meets what only the first night has.
    if (!options.tutorial) fernwick::soak::ForgetFirstNightPurposes();

    // A long run plays the content as it was at its start, whatever happens to the checkout meanwhile.
    const test::TemporaryFolder content;
    Assets::CopyContentTo(content.Path() / "content");

    std::atomic<int> errors = 0;
    const LogListener listener([&](LogLevel, std::string_view) { ++errors; }, LogLevel::Error);
    Log::SetConsoleLevel(LogLevel::Warning);

    using namespace fernwick::soak;
    const auto [tally, days, launches, lost, hash] = Play(options);
    // Over half an hour, every purpose has had its chances; a shorter run only counts them.
    constexpr double EveryPurposeMinutes = 30;
    const int undone = options.minutes >= EveryPurposeMinutes ? Undone(tally) : 0;
    fmt::print("days={} launches={} walks={} arrivals={} grabs={} pauses={} knockouts={}\n", days, launches,
               tally.walks, tally.arrivals, tally.grabs, tally.pauses, tally.knockouts);
    fmt::print("given up:{}\n", DescribeGivenUp(tally));
    if (!tally.longestStepOf.empty())
        fmt::print("longest step: {} s of {}\n", std::lround(tally.longestStep), tally.longestStepOf);
    fmt::print("{}undone={} errors={} stuck={} lost={} hash={:016x}\n", DescribePurposes(tally), undone, errors.load(),
               tally.stuck, lost, hash);
    return errors + tally.stuck + lost + undone == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return EXIT_FAILURE;
}
