#include "bake/frame/Baker.h"
#include "bake/recipe/RecipeFile.h"
#include "bake/sound/output/BankWriter.h"
#include "bake/sound/output/Encode.h"
#include "bake/sound/song/Sequencer.h"

namespace bake {
namespace {

using engine::Data;

constexpr std::string_view InstrumentsPath = "music/_instruments.json";

void BakeMusic(BakeContext& context) {
    const Data recipe = LoadInput(context, context.RecipePath());
    const std::filesystem::path shared = context.Input(InstrumentsPath);
    const Song song = Song::Read(recipe, exists(shared) ? Data::Load(shared, InstrumentsPath) : Data::Object());

    Data event = recipe.Has("event") ? recipe["event"] : Data::Object();
    const Data settings = BankWriter::TakeEventSettings(event);
    event.AllowOnly({});
    BankWriter bank(context,
                    Data::Merge(Data::Parse(R"({"bus": "bus:/music", "spatial": false, "fadeOut": 0.3})"), settings));
    const auto add = [&](std::string_view eventName, std::string_view clipName, const Samples& sound) {
        bank.AddEvent(eventName,
                      Data::Object().Set("clips", Data::Array({bank.AddClip(clipName, ".ogg", EncodeOgg(sound))})));
    };

    const Mixdown mixdown = PlaySong(song);
    add("", "mix", mixdown.mix);
    for (const auto& [name, stem] : mixdown.stems) add(name, name + "_stem", stem);
    bank.Finish();
    context.Remark(fmt::format("{} bars, {:.0f} s", song.Steps() / StepsPerBar, song.SecondsAt(song.Steps())));
}

const BakerRegistration Registration({"music", ".json", {"sound"}, BakeMusic});

}  // namespace
}  // namespace bake
