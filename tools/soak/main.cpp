#include <atomic>
#include <cstdlib>
#include <fstream>

#include <CLI/CLI.hpp>

#include "engine/base/Hash.h"
#include "engine/jobs/Jobs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "game/progress/save/SaveService.h"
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
};

struct Outcome {
    Bot::Tally tally;
    int days = 0;
    int lost = 0;
    uint64_t hash = 0;
};

void PlayDays(const Options& options, Outcome& outcome) {
    RandomGenerator random(options.seed);
    const InputMode mode = options.seed % 2 == 0 ? InputMode::Touch : InputMode::KeyboardAndMouse;
    const double end = options.minutes * 60;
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
        reopened = !bot.PlayUntil(evening);
        if (Time::Real() >= end) return;
        if (!reopened) reopened = !bot.EndDay(end);
        if (!reopened && !bot.HasCashedOut()) return;
    }
}

Outcome Play(const Options& options) {
    const engine::test::TemporaryFolder saves;
    Engine engine({.manualClock = true, .seed = options.seed, .dataFolder = saves.Path()});
    if (options.workers) Jobs::SetWorkerCount(*options.workers);
    Scenes::Start("MainScene");
    Watchdog watchdog;

    Outcome outcome;
    Guarded("The bot", [&] { PlayDays(options, outcome); });
    outcome.lost = watchdog.Lost();
    outcome.tally.stuck += watchdog.StuckGuests();
    const Data save = Scenes::Services().Resolve<SaveService>()->GetSaveData().ToData();
    outcome.hash = CombineHashes(watchdog.Hash(), Crc32(save.ToString()));
    return outcome;
}

}  // namespace
}  // namespace fernwick::soak

int main(int argc, char** argv) try {
    using namespace engine;

    fernwick::soak::Options options;
    CLI::App app("A bot plays the club at random, without a window.");
    app.add_option("--minutes", options.minutes, "Game minutes to play")->check(CLI::PositiveNumber);
    app.add_option("--day-minutes", options.dayMinutes, "The mean length of a day")->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Odd ones play with keys and mouse, even ones with fingers");
    app.add_option("--workers", options.workers, "Worker threads")->check(CLI::NonNegativeNumber);
    app.add_flag("--memory", options.memory, "Say where the resident memory lies at each day's start");
    CLI11_PARSE(app, argc, argv);

    std::atomic<int> errors = 0;
    const LogListener listener([&](LogLevel, std::string_view) { ++errors; }, LogLevel::Error);
    Log::SetConsoleLevel(LogLevel::Warning);

    const auto [tally, days, lost, hash] = fernwick::soak::Play(options);
    fmt::print("days={} walks={} arrivals={} grabs={} pauses={} knockouts={}\n", days, tally.walks, tally.arrivals,
               tally.grabs, tally.pauses, tally.knockouts);
    fmt::print("errors={} stuck={} lost={} hash={:016x}\n", errors.load(), tally.stuck, lost, hash);
    return errors + tally.stuck + lost == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return EXIT_FAILURE;
}
