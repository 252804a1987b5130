/*
 * Runs an engine inside a test and steps it by hand. Restarting builds the engine over the test's
 * temporary folder, and the timed runs all come down to single steps measured against real time.
 */
#include "support/EngineTest.h"

#include <fstream>

#include "engine/scene/Prefab.h"

namespace engine::test {

namespace {

/// 1, or the seed that `FERNWICK_SEED` names, to try a test on other evenings.
uint64_t Seed() {
    const char* seed = std::getenv("FERNWICK_SEED");
    // Text that is not a number gives seed 0, not 1.
    return seed ? std::strtoull(seed, nullptr, 10) : 1;
}

}  // namespace

void EngineTest::Restart() {
    // `emplace` destroys the running engine before it constructs the next.
    _engine.emplace(
        EngineSettings{.manualClock = true, .seed = Seed(), .dataFolder = DataFolder(), .version = "1.0.0"});
    Assets::AddRoot(_folder.Path() / "content");
}

SceneObject& EngineTest::Spawn(std::string_view description, SceneObject* parent) {
    return Instantiate(Prefab::FromData(Data::Parse(description, "test")), parent);
}

std::optional<std::string> EngineTest::SpawnRefusal(std::string_view description) {
    try {
        Spawn(description);
    } catch (const std::exception& error) {
        return error.what();
    }
    return std::nullopt;
}

void EngineTest::WriteContent(const std::filesystem::path& path, std::string_view text) const {
    const std::filesystem::path file = _folder.Path() / "content" / path;
    create_directories(file.parent_path());
    // The temporary stream closes as the statement ends, so the file is complete on return.
    std::ofstream(file, std::ios::binary) << text;
}

void EngineTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Engine::Current().Step();
}

void EngineTest::RunSeconds(float seconds) {
    static_cast<void>(RunUntil([] { return false; }, seconds));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, float seconds) {
    // The slack absorbs rounding: at 60 frames a second, 0.5 s stays 30 frames, not 31.
    const double end = Time::Real() + seconds - 1e-4;
    while (!condition()) {
        if (Time::Real() >= end) return false;
        RunFrames();
    }
    return true;
}

}  // namespace engine::test
