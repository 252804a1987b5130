/*
 * Builds a song from its recipe, then answers when a step sounds and which strikes a part plays.
 * Parts are read first, because `duckUnder` and the sections refer to them by index. Sections
 * follow in the order of the arrangement, each starting at the step where the one before ends.
 * Names are resolved while reading, and mistakes are reported through the piece of data that holds
 * them.
 */
#include "bake/sound/song/Song.h"

#include "engine/assets/Schema.h"

namespace bake {
namespace {

using engine::Data;

// The parsers do not know where their text stands, so their errors are passed on through the data.
// This relies on `Fail` not returning, as no value follows it.
template <class Parser>
auto ParseText(const Data& text, Parser parse) {
    try {
        return parse(text.String());
    } catch (const std::invalid_argument& error) {
        text.Fail(error.what());
    }
}

SongPart ReadPart(const std::string& name, const Data& data, const Data& instruments) {
    data.AllowOnly({"instrument", "stem", "level", "pan", "lowest", "gate", "duck", "reverb", "echo"});
    // A part that names no instrument uses the one with its own name.
    const std::string instrument = data.Get("instrument", name);
    if (!instruments.Has(instrument)) data.Fail(fmt::format("there is no instrument \"{}\"", instrument));

    SongPart part{name, instruments[instrument].As<Patch>()};
    part.stem = data.Get("stem", part.stem);
    part.level = data.Get("level", part.level);
    part.pan = data.Get("pan", part.pan);
    part.gate = data.Get("gate", part.gate);
    part.duck = data.Get("duck", part.duck);
    part.reverb = data.Get("reverb", part.reverb);
    part.echo = data.Get("echo", part.echo);
    if (data.Has("lowest")) part.lowest = ParseText(data["lowest"], ParseNote);
    return part;
}

// The index also serves for `passages`, which every section sizes to the number of parts.
size_t FindPart(const Song& song, const std::string& name, const Data& where) {
    const auto part = std::ranges::find(song.parts, name, &SongPart::name);
    if (part == song.parts.end()) where.Fail(fmt::format("there is no part \"{}\"", name));
    return part - song.parts.begin();
}

/// A pattern is given by name or written out, and a long one may be split over several strings.
std::optional<Pattern> ReadPattern(const Data& data, const Data& patterns) {
    if (data.IsNull()) return std::nullopt;
    // A string is looked up as a name first and read as notation only if no pattern has that name.
    // The pattern found may itself be an array.
    const Data written = data.IsString() && patterns.Has(data.String()) ? patterns[data.String()] : data;
    if (!written.IsArray()) return ParseText(written, Pattern::Parse);

    Pattern whole;
    for (const Data& item : written.Items()) {
        const Pattern piece = ParseText(patterns.Has(item.String()) ? patterns[item.String()] : item, Pattern::Parse);
        for (Strike strike : piece.strikes) {
            // Steps count from the start of the whole: after a piece of 16 steps, a strike on step
            // 4 lands on step 20.
            strike.step += whole.steps;
            whole.strikes.push_back(strike);
        }
        whole.steps += piece.steps;
    }
    // Without steps, the repeating loop in `StrikesOf` would never advance.
    if (whole.steps == 0) written.Fail("a pattern cannot be empty");
    return whole;
}

// The section's own entries are laid over those of the section it is like, whose own ancestors are
// resolved first. A chain without a circle visits no section twice, so a depth beyond their number
// proves a circle.
Data ResolveSection(const Data& sections, const Data& name, size_t depth = 0) {
    if (!sections.Has(name.String())) name.Fail(fmt::format("there is no section \"{}\"", name.String()));
    if (depth > sections.Size()) name.Fail("sections are like each other in a circle");
    const Data section = sections[name.String()];
    return section.Has("like") ? Data::Merge(ResolveSection(sections, section["like"], depth + 1), section) : section;
}

SongSection ReadSection(const Song& song, const Data& data, const Data& recipe) {
    data.AllowOnly({"like", "bars", "chords", "play", "fill", "lowPass", "gain"});
    // `Steps()` looks at the last section, so the first one must not ask it. This section is not
    // in the song yet, which makes the last one its predecessor.
    SongSection section{.firstStep = song.sections.empty() ? 0 : song.Steps(),
                        .steps = data.Get("bars", 8) * StepsPerBar,
                        .chords = ParseText(data.Has("chords") ? data["chords"] : recipe["chords"], ParseChords),
                        .passages = std::vector<SongPassage>(song.parts.size())};
    if (section.steps <= 0) data["bars"].Fail("a section has at least one bar");

    const auto forEachPart = [&](std::string_view key, auto&& read) {
        const Data byPart = data[key];
        for (const auto& [name, value] : byPart.Members()) {
            // The part must exist even if its value is null; a null then leaves that control
            // unset.
            SongPassage& passage = section.passages[FindPart(song, name, value)];
            if (!value.IsNull()) read(passage, value);
        }
    };
    forEachPart("play", [&](SongPassage& passage, const Data& value) {
        passage.pattern = ReadPattern(value, recipe["patterns"]);
    });
    forEachPart("fill", [&](SongPassage& passage, const Data& value) {
        passage.fill = ReadPattern(value, recipe["patterns"]);
        // A longer fill would start before its section. The fill is set here, since nulls do not
        // get this far.
        if (passage.fill->steps > section.steps) value.Fail("the fill is longer than its section");
    });
    forEachPart("lowPass", [](SongPassage& passage, const Data& value) { passage.lowPass = value.As<Sweep>(); });
    forEachPart("gain", [](SongPassage& passage, const Data& value) { passage.gain = value.As<Sweep>(); });
    return section;
}

}  // namespace

Song Song::Read(const Data& recipe, const Data& instruments) {
    recipe.AllowOnly({"tempo", "swing", "room", "chords", "duckUnder", "instruments", "parts", "patterns", "sections",
                      "arrangement", "event"});
    Song song;
    song.tempo = recipe.Get("tempo", song.tempo);
    song.swing = recipe.Get("swing", song.swing);
    song.roomSeconds = recipe.Get("room", song.roomSeconds);
    // `SecondsAt` divides by the tempo, so this also keeps out zero and negative values.
    if (song.tempo < 40) recipe["tempo"].Fail("expected at least 40 beats a minute");

    const Data known = recipe.Has("instruments") ? Data::Merge(instruments, recipe["instruments"]) : instruments;
    const Data parts = recipe["parts"];
    for (const auto& [name, part] : parts.Members()) song.parts.push_back(ReadPart(name, part, known));
    if (recipe.Has("duckUnder")) song.duckUnder = FindPart(song, recipe["duckUnder"].String(), recipe["duckUnder"]);

    const Data arrangement = recipe["arrangement"];
    // A name may occur several times; every occurrence becomes a section of its own with its own
    // first step.
    for (const Data& name : arrangement.Items()) {
        song.sections.push_back(ReadSection(song, ResolveSection(recipe["sections"], name), recipe));
    }
    if (song.sections.empty()) arrangement.Fail("a song has at least one section");
    return song;
}

// At 120 beats a minute a step lasts 0.125 seconds. With a swing of 0.2, step 3 falls at 3.2 *
// 0.125 = 0.4 seconds instead of 0.375, while even steps stay in place.
double Song::SecondsAt(int step) const { return (step + (step % 2) * double(swing)) * 60 / (4 * double(tempo)); }

// The chords are pointers into this song's sections, so the result is good only while the song
// lives and its sections stay unchanged.
std::vector<PlacedStrike> Song::StrikesOf(size_t part) const {
    std::vector<PlacedStrike> placed;
    for (const SongSection& section : sections) {
        // Steps here are relative to the section. A pattern of 32 steps repeated up to step 112
        // starts at 0, 32, 64 and 96, and the last copy loses the strikes from 112 on.
        const auto repeat = [&](const Pattern& pattern, int from, int to) {
            for (int start = from; start < to; start += pattern.steps) {
                for (const Strike& strike : pattern.strikes) {
                    const int step = start + strike.step;
                    // With four chords, step 84 is in bar 5 and takes chord 1, counting both from
                    // 0.
                    const Chord& chord = section.chords[step / StepsPerBar % section.chords.size()];
                    if (step < to) placed.push_back({strike, section.firstStep + step, &chord});
                }
            }
        };
        const SongPassage& passage = section.passages[part];
        // A fill of 16 steps in a section of 128 starts at 112, where the pattern stops. It fits
        // exactly once.
        const int fillStart = section.steps - (passage.fill ? passage.fill->steps : 0);
        if (passage.pattern) repeat(*passage.pattern, 0, fillStart);
        if (passage.fill) repeat(*passage.fill, fillStart, section.steps);
    }
    return placed;
}

}  // namespace bake
