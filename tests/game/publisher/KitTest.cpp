/*
 * Starts, restarts and steps the engine for the tests and turns the journal file into lists.
 * ReadJournal parses the file and keeps one channel; Journal narrows that by name, Records takes
 * the record out of each entry, and Contexts the context out of each record. Nothing is cached
 * between calls, so each call sees the file as it is then.
 */
#include "game/publisher/KitTest.h"

#include <fstream>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/ui/Canvas.h"
#include "game/publisher/local/EventJournal.h"
#include "support/input/FakeInput.h"

namespace fernwick {
namespace {

std::vector<Data> ReadJournal(std::string_view channel) {
    std::vector<Data> entries;
    std::ifstream file(EventJournal::File());
    for (std::string line; std::getline(file, line);) {
        if (Data entry = Data::Parse(line); entry["channel"].String() == channel) entries.push_back(entry);
    }
    return entries;
}

}  // namespace

// The last argument replaces an LC_ALL that is already set, so the tests run alike on differently
// set up machines.
KitTest::KitTest() { setenv("LC_ALL", "en_GB.UTF-8", 1); }

void KitTest::Ship(std::string_view document) const { WriteContent("config/publisher/game_config.json", document); }

void KitTest::StartKit() {
    OrswayConfig::Init();
    // A failed ASSERT leaves only StartKit; the test that called it goes on.
    ASSERT_TRUE(RunWithNetworkUntil(Orsway::Initialized));
    RunFrames(3);
}

void KitTest::NextRun() {
    Restart();
    // Deleted after the restart, so lines written while quitting go too.
    Files::Delete(EventJournal::File());
}

bool KitTest::RunWithNetworkUntil(const std::function<bool()>& condition) {
    using namespace std::chrono;
    // Measured in real time, since frames move the engine's own clock; the condition is tested
    // before the first frame.
    for (const auto end = steady_clock::now() + 5s; !condition(); RunFrames()) {
        if (steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

void KitTest::Tap(const SceneObject& root, std::string_view path) {
    RunFrames();
    test::FakeInput::Tap(Canvas::LocalToScreen(*root.Find(path)));
    RunFrames();
}

std::vector<Data> KitTest::Journal(std::string_view channel, std::string_view name) {
    std::vector<Data> entries = ReadJournal(channel);
    std::erase_if(entries, [&](const Data& entry) { return entry["name"].String() != name; });
    return entries;
}

std::vector<Data> KitTest::Records(std::string_view eventName) {
    std::vector<Data> records;
    for (const Data& entry : Journal("event", eventName)) records.push_back(entry["record"]);
    return records;
}

Texts KitTest::Contexts(std::string_view eventName) {
    Texts contexts;
    for (const Data& record : Records(eventName)) contexts.push_back(record["context"].String());
    return contexts;
}

Texts KitTest::EventNames(std::string_view prefix) {
    Texts names;
    for (const Data& entry : ReadJournal("event")) {
        if (entry["name"].String().starts_with(prefix)) names.push_back(entry["name"].String());
    }
    return names;
}

}  // namespace fernwick
