/*
 * Reads sweeps from data, finds their value at a given progress, and names the fields of a layer
 * for its schema. `FromData` lets through only sweeps with at least one value and none below zero.
 * `StretchAt` depends on the first of these, and both ways of interpolating are built on it.
 */
#include "bake/sound/synth/Layer.h"

#include "engine/assets/Schema.h"

namespace bake {
namespace {

struct Stretch {
    float from;
    float to;
    float fraction;
};

// Finds the two neighbouring values and the way between them. With three values, a progress of
// 0.75 is position 1.5, halfway from the second to the third. At 1 the last value stands on both
// sides. An empty list is not allowed.
Stretch StretchAt(const std::vector<float>& values, float progress) {
    const float position = engine::Clamp01(progress) * float(values.size() - 1);
    const size_t index = size_t(position);
    return {values[index], values[std::min(index + 1, values.size() - 1)], position - float(index)};
}

}  // namespace

Sweep Sweep::FromData(const engine::Data& data) {
    Sweep sweep{data.IsArray() ? data.As<std::vector<float>>() : std::vector{data.As<float>()}};
    // Emptiness is tested first, because an empty range has no minimum.
    if (!sweep.IsSet() || std::ranges::min(sweep.values) < 0) data.Fail("expected one or more numbers, none negative");
    return sweep;
}

float Sweep::Linear(float progress) const {
    const auto [from, to, fraction] = StretchAt(values, progress);
    return std::lerp(from, to, fraction);
}

float Sweep::Geometric(float progress) const {
    const auto [from, to, fraction] = StretchAt(values, progress);
    // Halfway from 200 to 800 is 400. A start of 0 has no ratio, so it holds until the next value
    // is reached; an end of 0 takes effect as soon as the stretch is entered.
    return from == to || from == 0 ? from : from * std::pow(to / from, fraction);
}

void Layer::Describe(engine::Schema<Layer>& schema) {
    schema.Field("wave", &Layer::wave)
        .Field("say", &Layer::say)
        .Field("speaker", &Layer::speaker)
        .Field("pitch", &Layer::pitch)
        .Field("modes", &Layer::modes)
        .Field("damping", &Layer::damping)
        .Field("jitter", &Layer::jitter)
        .Field("unison", &Layer::unison)
        .Field("detune", &Layer::detune)
        .Field("bend", &Layer::bend)
        .Field("vibrato", &Layer::vibrato)
        .Field("fm", &Layer::fm)
        .Field("drive", &Layer::drive);
    schema.Field("lowPass", &Layer::lowPass)
        .Field("highPass", &Layer::highPass)
        .Field("bandPass", &Layer::bandPass)
        .Field("resonance", &Layer::resonance)
        .Field("filterBend", &Layer::filterBend)
        .Field("formants", &Layer::formants);
    schema.Field("gain", &Layer::gain)
        .Field("pan", &Layer::pan)
        .Field("attack", &Layer::attack)
        .Field("hold", &Layer::hold)
        .Field("decay", &Layer::decay)
        .Field("sustain", &Layer::sustain)
        .Field("length", &Layer::length)
        .Field("release", &Layer::release)
        .Field("tremolo", &Layer::tremolo)
        .Field("rough", &Layer::rough);
    schema.Field("at", &Layer::at)
        .Field("repeat", &Layer::repeat)
        .Field("every", &Layer::every)
        .Field("scatter", &Layer::scatter)
        .Field("spread", &Layer::spread)
        .Field("steps", &Layer::steps)
        .Field("fade", &Layer::fade);
}

}  // namespace bake
