/*
 * Turns each event into one JSON line, bounds its length, moves a full journal aside and then
 * appends. The size test comes before the append, so the line that would overflow the file opens a
 * new one.
 */
#include "game/publisher/local/EventJournal.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/WallClock.h"

namespace fernwick {

std::filesystem::path EventJournal::File() { return Paths::DataFolder() / "events.jsonl"; }

void EventJournal::Append(std::string_view channel, std::string_view name, Data details) {
    Data entry;
    // Both texts are cut to 256 bytes because the short form of an oversized entry still carries
    // them.
    entry.Set("time", WallClock::UnixSeconds()).Set("channel", channel.substr(0, 256)).Set("name", name.substr(0, 256));
    std::string line = Data::Merge(entry, details.IsNull() ? Data::Object() : details).ToString() + '\n';
    if (line.size() > MaxLineSize) line = entry.Set("omittedBytes", line.size()).ToString() + '\n';

    std::error_code missing;
    const uintmax_t size = std::filesystem::file_size(File(), missing);
    // A full journal that cannot be turned over (its previous one is a folder, say) takes no more lines.
    bool full = false;
    // With no file yet, the size query fails and there is nothing to turn over. Otherwise 524,000
    // bytes plus a line of 400 exceed 524,288, so the file is renamed first.
    if (!missing && size + line.size() > MaxSize) {
        std::error_code error;
        std::filesystem::rename(File(), File().replace_extension(".previous.jsonl"), error);
        full = bool(error);
    }

    static std::atomic<bool> failing = false;
    const bool appended = !full && Files::Append(File(), line);
    // The exchange returns the earlier state, so just the first failure of a run is logged.
    if (!appended && !failing.exchange(true)) {
        Log::Warning("Cannot add to {}: events are dropped until it can be written", File().string());
    }
    if (appended) failing = false;
}

}  // namespace fernwick
