/*
 * Bakes a recipe of sound effects into a bank with its clips. Each sound is first merged with what
 * it builds on, then its playing settings are split off, and what remains either names ready clips
 * or is read as a patch and synthesised. The settings must leave the entry before the patch is
 * read from it, and Finish must come after the last event.
 */
#include "bake/frame/Baker.h"
#include "bake/recipe/RecipeFile.h"
#include "bake/sound/output/BankWriter.h"
#include "bake/sound/output/Encode.h"
#include "bake/sound/synth/Patch.h"
#include "engine/assets/Schema.h"
#include "engine/base/Hash.h"

namespace bake {
namespace {

using engine::Data;

constexpr float EffectLoudness = 0.25f;
constexpr float EffectCeiling = 0.9f;
constexpr int DeepestLikeness = 16;

/// A sound laid over its file's defaults, or over the sound that it is "like": "name" or "sounds/file#name".
Data Resolve(BakeContext& context, const Data& recipe, const Data& sound, int depth = 0) {
    // Defaults come in only at the end of the chain, and from the file where the chain ends. A
    // sound that is like one elsewhere gets that file's defaults and not its own file's.
    if (!sound.Has("like")) return recipe.Has("defaults") ? Data::Merge(recipe["defaults"], sound) : sound;

    const Data like = sound["like"];
    const size_t hash = like.String().find('#');
    const bool elsewhere = hash != std::string::npos;
    const Data home = elsewhere ? LoadInput(context, like.String().substr(0, hash) + ".json") : recipe;
    const Data model = home["sounds"][like.String().substr(elsewhere ? hash + 1 : 0)];
    if (model.IsNull()) like.Fail(fmt::format("there is no sound \"{}\"", like.String()));
    // The first call has depth 0, so a chain of 17 links passes and an 18th fails, which also ends
    // a true circle.
    if (depth > DeepestLikeness) like.Fail("sounds are like each other in a circle");
    return Data::Merge(Resolve(context, home, model, depth + 1), sound).Erase("like");
}

template <class T>
T Take(Data& entry, std::string_view key, T fallback) {
    const T value = entry.Get(key, fallback);
    entry.Erase(key);
    return value;
}

/// All effects come out equally loud, so that an event's volume alone says how loud it is in the game.
void Level(Samples& sound) {
    const float peak = Peak(sound);
    if (!(peak > Silence && std::isfinite(Loudness(sound, 0.1f)))) throw std::invalid_argument("it makes no sound");
    // The smaller gain wins. With a loudness of 0.1 and a peak of 0.5 the choice is between 2.5
    // and 1.8, so the ceiling decides and the sound stays below the common loudness.
    Scale(sound, std::min(EffectLoudness / Loudness(sound, 0.1f), EffectCeiling / peak));
}

/// Each variant has other noise, and is a little higher or lower.
Data Synthesise(BankWriter& bank, const std::string& name, Data entry, bool loop) {
    const int variants = Take(entry, "variants", 1);
    const float vary = Take(entry, "vary", 1.0f);
    const float seconds = Take(entry, "length", 1.0f);
    const Patch patch = entry.As<Patch>();
    if (variants < 1 || seconds <= 0) throw std::invalid_argument("it needs at least one variant and some length");

    Data clips = Data::Array();
    engine::RandomGenerator random(engine::Crc32(name));
    for (int i = 0; i < variants; ++i) {
        // Shifts are spread evenly from -vary to vary: three variants with a vary of 1 get -1, 0
        // and 1. A single variant gets 0, which also avoids dividing by zero.
        const Note note{.shift = variants > 1 ? std::lerp(-vary, vary, float(i) / float(variants - 1)) : 0,
                        .seconds = seconds};
        Samples sound = loop ? patch.RenderLoop(note, random) : patch.Render(note, random);
        Level(sound);
        clips.Push(bank.AddClip(fmt::format("{}-{}", name, i + 1), ".wav", EncodeWav(sound)));
    }
    return clips;
}

void BakeSounds(BakeContext& context) {
    const Data recipe = LoadInput(context, context.RecipePath());
    recipe.AllowOnly({"defaults", "sounds"});
    BankWriter bank(context, Data::Object().Set("bus", "bus:/effects"));

    const Data sounds = recipe["sounds"];
    for (const auto& [name, sound] : sounds.Members()) {
        Data entry = Resolve(context, recipe, sound);
        Data event = BankWriter::TakeEventSettings(entry);
        try {
            // Loop is asked of the event, since TakeEventSettings has already removed it from the
            // entry.
            event.Set("clips",
                      entry.Has("clips") ? entry["clips"] : Synthesise(bank, name, entry, event.Get("loop", false)));
        } catch (const std::invalid_argument& error) {
            sound.Fail(error.what());
        }
        bank.AddEvent(name, event);
    }
    bank.Finish();
    context.Remark(fmt::format("{} sounds", sounds.Size()));
}

const BakerRegistration Registration({"sounds", ".json", {"sound"}, BakeSounds});

}  // namespace
}  // namespace bake
