/*
 * Collects events in memory while a recipe is baked and writes them as one bank at the end. Clips
 * go out at once through AddClip, whose address the caller puts into the event. Finish must come
 * last, or no bank is written.
 */
#include "bake/sound/output/BankWriter.h"

#include "engine/assets/Schema.h"
#include "engine/audio/events/AudioEventSettings.h"

namespace bake {

using engine::Data;

BankWriter::BankWriter(BakeContext& context, Data defaults) : _context(context), _defaults(std::move(defaults)) {}

Data BankWriter::TakeEventSettings(Data& entry) {
    Data settings = Data::Object();
    for (const char* key : {"loop", "spatial", "minDistance", "maxDistance", "rolloff", "volume", "pitch",
                            "pitchRandom", "fadeOut", "bus", "parameter"}) {
        // A setting that the recipe omits stays absent here, so that the merge in AddEvent lets
        // the bank's default show through.
        if (entry.Has(key)) settings.Set(key, entry[key]);
        entry.Erase(key);
    }
    // Read only to complain now, while the recipe can still be named.
    settings.As<engine::AudioEventSettings>();
    return settings;
}

std::string BankWriter::AddClip(std::string_view name, std::string_view extension, std::string bytes) {
    const std::string address = fmt::format("{}/{}", _context.Address(), name);
    _context.Write(address + std::string(extension), std::move(bytes));
    // Without the extension, which only the written file has.
    return address;
}

void BankWriter::AddEvent(std::string_view name, const Data& event) {
    _events.Set(name, Data::Merge(_defaults, event));
}

void BankWriter::Finish() {
    std::string lines;
    for (const auto& [name, event] : _events.Members()) {
        lines += fmt::format("{}\n  {}: {}", lines.empty() ? "" : ",", Data(name).ToString(), event.ToString());
    }
    _context.Write(_context.Address() + ".bank", "{" + lines + "\n}\n");
}

}  // namespace bake
