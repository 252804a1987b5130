#include "bake/frame/Baker.h"
#include "bake/recipe/RecipeFile.h"
#include "bake/sound/output/BankWriter.h"
#include "bake/sound/output/Encode.h"
#include "bake/sound/synth/Speech.h"
#include "engine/assets/Schema.h"
#include "engine/audio/dsp/Filter.h"
#include "engine/audio/dsp/Limiter.h"

namespace bake {
namespace {

using engine::Data;

constexpr float SpeechLoudness = 0.25f;
constexpr double JawSampleSeconds = 0.04;
constexpr float SmallestJawMove = 0.1f;

/// How open the mouth is at each instant, from the strength of the band where open vowels lie. Hisses and hums are
/// loud too, but made with the jaw shut.
std::vector<float> Openness(const Samples& speech) {
    engine::Filter<float> vowels(SynthRate);
    vowels.SetBandPass(750, 1.2f);
    const size_t window = FramesIn(JawSampleSeconds);
    std::vector<float> openness(speech.size() / window + 1);
    for (size_t i = 0; i < speech.size(); ++i) openness[i / window] += engine::Square(vowels.Process(speech[i].left));

    const float most = std::ranges::max(openness);
    for (float& value : openness) value = engine::InverseLerp(0.25f, 0.9f, std::pow(value / most, 0.25f));
    return openness;
}

/// Keys of [seconds, openness] where the jaw turns round, shut at both ends.
Data JawCurve(const Samples& speech) {
    std::vector<engine::Vec2> keys{{0, 0}};
    float direction = 0;
    const std::vector<float> openness = Openness(speech);
    for (size_t i = 0; i + 1 < openness.size(); ++i) {
        const engine::Vec2 key(float((double(i) + 0.5) * JawSampleSeconds), openness[i]);
        const float move = key.y - keys.back().y;
        if (move * direction > 0) {
            keys.back() = key;
        } else if (std::abs(move) >= SmallestJawMove) {
            // Without this key the jaw would creep open all through a pause.
            const float restEnd = key.x - float(JawSampleSeconds);
            if (restEnd - keys.back().x > 1.5f * float(JawSampleSeconds)) keys.emplace_back(restEnd, keys.back().y);
            keys.push_back(key);
            direction = move;
        }
    }
    keys.emplace_back(float(speech.size()) / SynthRate, 0);

    const auto rounded = [](float value) { return std::round(double(value) * 100) / 100; };
    Data curve = Data::Array();
    for (const engine::Vec2& key : keys) curve.Push(Data::Array({rounded(key.x), rounded(key.y)}));
    return curve;
}

/// Speech has tall, thin peaks; shaving them lets it be heard over the music.
void Level(Samples& speech) {
    const float gain = SpeechLoudness / Loudness(speech, 0.3f);
    engine::Limiter limiter(SynthRate, 0.85f);
    speech.resize(speech.size() + engine::Limiter::Latency);
    for (Stereo& frame : speech) frame = limiter.Process(frame * gain);
}

void BakeLine(BankWriter& bank, const std::string& name, const Data& line, const Data& recipe) {
    Data entry = line.IsString() ? Data::Object().Set("say", line) : line;
    if (recipe.Has("defaults")) entry = Data::Merge(recipe["defaults"], entry);
    Data event = BankWriter::TakeEventSettings(entry);
    entry.AllowOnly({"say", "speaker"});

    Samples speech;
    try {
        speech = Speak(entry.Get("speaker", Speaker{}), entry["say"].String());
    } catch (const std::invalid_argument& error) {
        line.Fail(error.what());
    }
    Level(speech);
    event.Set("clips", Data::Array({bank.AddClip(name, ".ogg", EncodeOgg(speech))}));
    bank.AddEvent(name, event.Set("text", entry["say"]).Set("jaw", JawCurve(speech)));
}

void BakeVoice(BakeContext& context) {
    const Data recipe = LoadInput(context, context.RecipePath());
    recipe.AllowOnly({"defaults", "lines"});
    BankWriter bank(context, Data::Parse(R"({"bus": "bus:/voices", "minDistance": 3})"));
    const Data lines = recipe["lines"];
    for (const auto& [name, line] : lines.Members()) BakeLine(bank, name, line, recipe);
    bank.Finish();
    context.Remark(fmt::format("{} lines", lines.Size()));
}

const BakerRegistration Registration({"voices", ".json", {"sound"}, BakeVoice});

}  // namespace
}  // namespace bake
