#include "game/publisher/local/EventJournal.h"

#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/WallClock.h"

namespace fernwick {

std::filesystem::path EventJournal::File() { return Paths::DataFolder() / "events.jsonl"; }

void EventJournal::Append(std::string_view channel, std::string_view name, Data details) {
    Data entry;
    entry.Set("time", WallClock::UnixSeconds()).Set("channel", channel).Set("name", name);
    const std::string line = Data::Merge(entry, details.IsNull() ? Data::Object() : details).ToString() + '\n';

    std::error_code missing;
    const uintmax_t size = std::filesystem::file_size(File(), missing);
    if (!missing && size + line.size() > MaxSize) {
        std::filesystem::rename(File(), File().replace_extension(".previous.jsonl"), missing);
    }
    Files::Append(File(), line);
}

}  // namespace fernwick
