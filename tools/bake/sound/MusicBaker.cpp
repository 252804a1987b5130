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
    const auto add = [&](std::string_view eventName, std::string_view clipName, std::string_view extension,
                         std::string bytes) {
        bank.AddEvent(eventName,
                      Data::Object().Set("clips", Data::Array({bank.AddClip(clipName, extension, std::move(bytes))})));
    };

    const Mixdown mixdown = PlaySong(song);
    add("", "mix", ".ogg", EncodeOgg(mixdown.mix));
    for (const auto& [name, stem] : mixdown.stems) {
        // A stem that decodes the same in both ears, as a sung line does, is kept as the very samples that its
        // decoder gives, in one channel and without loss: it sounds the same to the sample, its file is a few times
        // its Ogg's, and it reads at a fraction of the work. That matters where the DJ desk meters the stem, since
        // without a sound device the mix decodes it in every frame. Stems of two channels would be ten times their
        // Ogg's, and stay so.
        std::string ogg = EncodeOgg(stem);
        const std::vector<engine::Frame16> decoded = DecodeOgg(ogg);
        const bool mono =
            std::ranges::all_of(decoded, [](const engine::Frame16& frame) { return frame.left == frame.right; });
        if (mono) {
            add(name, name + "_stem", ".flac", EncodeFlac(decoded));
        } else {
            add(name, name + "_stem", ".ogg", std::move(ogg));
        }
    }
    bank.Finish();
    context.Remark(fmt::format("{} bars, {:.0f} s", song.Steps() / StepsPerBar, song.SecondsAt(song.Steps())));
}

const BakerRegistration Registration({"music", ".json", {"sound"}, BakeMusic});

}  // namespace
}  // namespace bake
