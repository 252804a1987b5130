#include "engine/audio/events/AudioEvent.h"

#include <xxhash.h>

#include "engine/assets/Schema.h"

namespace engine {
namespace {

/// An asset of its own, so that the file is parsed once however many of its events are asked for.
struct BankFile {
    static Asset<BankFile> Load(const AssetAddress& address) {
        return std::make_shared<BankFile>(BankFile{Data::Load(address.Locate({".bank"}), address.path + ".bank")});
    }

    Data events;
};

Data FindEntry(const AssetAddress& address) {
    const Data& events = Assets::Load<BankFile>(address.path)->events;
    if (events.Has(address.part)) return events[address.part];

    std::vector<std::string_view> names;
    for (const Data::Member& event : events.Members()) names.push_back(event.key);
    throw ContentError(
        fmt::format("{} has no sound \"{}\"; it has {}", address.path, address.part, fmt::join(names, ", ")));
}

}  // namespace

AudioEventId AudioEventId::Of(std::string_view address) {
    XXH128_canonical_t hash;
    XXH128_canonicalFromHash(&hash, XXH3_128bits(address.data(), address.size()));
    return std::bit_cast<AudioEventId>(hash);
}

Asset<AudioEvent> AudioEvent::Load(const AssetAddress& address) {
    Data entry = FindEntry(address);
    auto event = std::make_shared<AudioEvent>();
    event->id = AudioEventId::Of(address.ToString());
    entry["clips"].ReadInto(event->clips);
    if (event->clips.empty() || std::ranges::count(event->clips, nullptr) > 0)
        entry["clips"].Fail("expected some clips");
    // A guest asks how long his line is as he picks it, and a blast plays a dozen sounds at once: each file's first
    // opening would fall in that frame.
    for (const Asset<AudioClip>& clip : event->clips) clip->ReadHeaderAhead();
    event->text = entry.Get("text", event->text);
    event->jaw = entry.Get("jaw", event->jaw);
    entry.Erase("clips").Erase("text").Erase("jaw").ReadInto(event->settings);
    return event;
}

}  // namespace engine
