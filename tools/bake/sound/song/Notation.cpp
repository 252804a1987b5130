/*
 * Reads a song's short texts, which are notes, chords and step patterns, into semitones and steps.
 * The Take functions cut what they read off the front of the text, so that they can follow one
 * another, and the Parse functions accept no leftover. A pattern's strikes know no chord until
 * Strike::Notes is given one and works out the pitches. Bad text throws std::invalid_argument.
 */
#include "bake/sound/song/Notation.h"

#include "engine/base/Math.h"

namespace bake {
namespace {

constexpr int A4 = 69;
constexpr float SoftVelocity = 0.45f;

bool IsLetter(char symbol) { return symbol >= 'A' && symbol <= 'G'; }
bool IsDigit(char symbol) { return symbol >= '0' && symbol <= '9'; }

[[noreturn]] void Reject(std::string_view expected, std::string_view rest) {
    throw std::invalid_argument(fmt::format("expected {} at \"{}\"", expected, rest));
}

int TakePitchClass(std::string_view& text) {
    // Semitones above C, listed from A, so that 'C' finds the third entry, 0.
    constexpr std::array FromA{9, 11, 0, 2, 4, 5, 7};
    if (text.empty() || !IsLetter(text[0])) Reject("a letter from A to G", text);
    const int natural = FromA[text[0] - 'A'];
    text.remove_prefix(1);
    const int accidental = text.starts_with('#') ? 1 : text.starts_with('b') ? -1 : 0;
    text.remove_prefix(std::abs(accidental));
    // Not wrapped, so that the octave comes out right in TakeNote: B#3 gives 48 + 12 = 60, the
    // same as C4.
    return natural + accidental;
}

int TakeNote(std::string_view& text) {
    const int pitchClass = TakePitchClass(text);
    if (text.empty() || !IsDigit(text[0])) Reject("an octave", text);
    const int octave = text[0] - '0';
    text.remove_prefix(1);
    return 12 * (octave + 1) + pitchClass;
}

Chord ParseChord(std::string_view name) {
    static const std::map<std::string_view, std::vector<int>> Qualities{
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},         {"dim", {0, 3, 6}},       {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},     {"6", {0, 4, 7, 9}},      {"7", {0, 4, 7, 10}},     {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"9", {0, 4, 7, 10, 14}}, {"m9", {0, 3, 7, 10, 14}}};
    const int root = TakePitchClass(name);
    const auto quality = Qualities.find(name);
    if (quality == Qualities.end()) Reject("m, dim, sus2, sus4, 6, 7, m7, maj7, 9 or m9", name);
    return {root, quality->second};
}

// The text must not be empty, which Pattern::Parse sees to. Capitals begin notes of two or three
// characters; the other symbols take one.
Strike TakeStrike(std::string_view& text) {
    if (IsLetter(text[0])) return {Strike::Kind::Note, TakeNote(text)};
    const char symbol = text[0];
    if (std::string_view("xoc123456789").find(symbol) == std::string_view::npos)
        Reject("one of . - x o c, a digit or a note", text);
    text.remove_prefix(1);
    if (IsDigit(symbol)) return {Strike::Kind::ChordTone, symbol - '1'};
    if (symbol == 'c') return {Strike::Kind::WholeChord};
    return {Strike::Kind::Hit, 0, symbol == 'o' ? SoftVelocity : 1};
}

}  // namespace

int ParseNote(std::string_view name) {
    const int note = TakeNote(name);
    if (!name.empty()) Reject("the end of the note", name);
    return note;
}

std::vector<Chord> ParseChords(std::string_view names) {
    std::vector<Chord> chords;
    for (size_t start = names.find_first_not_of(' '); start != names.npos;) {
        const size_t end = names.find(' ', start);
        chords.push_back(ParseChord(names.substr(start, end - start)));
        start = names.find_first_not_of(' ', end);
    }
    if (chords.empty()) Reject("a chord", names);
    return chords;
}

std::vector<int> Strike::Notes(const Chord& chord, int lowest) const {
    // Moves a note by octaves into the twelve semitones from lowest up: with lowest 50, C as 0
    // gives 50 + 10 = 60.
    const auto withinOctave = [lowest](int note) { return lowest + engine::WrapIndex(note - lowest, 12); };
    const int tones = int(chord.intervals.size());
    switch (kind) {
        case Kind::Hit: return {A4};
        case Kind::Note: return {value};
        // Tones beyond the chord's last begin again an octave higher. In C major with lowest 48,
        // the digit 5 has value 4, which is the second of three tones one octave up: 48 + 4 + 12 =
        // 64.
        case Kind::ChordTone: return {withinOctave(chord.root) + chord.intervals[value % tones] + 12 * (value / tones)};
        case Kind::WholeChord: break;
    }
    // Keeping every chord inside one octave makes each voice move by the smallest step, as a pianist's hand would.
    std::vector<int> notes;
    for (const int interval : chord.intervals) notes.push_back(withinOctave(chord.root + interval));
    return notes;
}

Pattern Pattern::Parse(std::string_view text) {
    Pattern pattern;
    while (!text.empty()) {
        const char symbol = text[0];
        if (symbol == '-') {
            // A hold must touch the strike before it: "x--" is one strike of three steps, while
            // "x.-" is rejected.
            if (pattern.strikes.empty() ||
                pattern.strikes.back().step + pattern.strikes.back().length != pattern.steps) {
                Reject("a note before the hold", text);
            }
            ++pattern.strikes.back().length;
        }
        if (std::string_view(" |.-").find(symbol) == std::string_view::npos) {
            pattern.strikes.push_back(TakeStrike(text));
            pattern.strikes.back().step = pattern.steps;
        } else {
            text.remove_prefix(1);
        }
        // Steps are counted by symbol and not by character, so C#4 is one step, and spaces and bar
        // lines take none.
        if (symbol != ' ' && symbol != '|') ++pattern.steps;
    }
    // Zero is tested first, as the last test would divide by it. 4 and 32 steps pass, and 12 do
    // not.
    if (pattern.steps == 0 || (pattern.steps % StepsPerBar != 0 && StepsPerBar % pattern.steps != 0)) {
        throw std::invalid_argument(
            fmt::format("{} steps neither divide a bar of 16 nor fill whole bars", pattern.steps));
    }
    return pattern;
}

}  // namespace bake
