#pragma once

#include <string_view>
#include <vector>

namespace bake {

constexpr int StepsPerBar = 16;

/// The MIDI number of a note such as "A4" or "C#2". All the parsers here throw `std::invalid_argument`.
int ParseNote(std::string_view name);

struct Chord {
    int root = 0;                         ///< Semitones above C.
    std::vector<int> intervals{0, 4, 7};  ///< Semitones above the root.
};

/// Names apart by spaces, such as "Am F C G7".
std::vector<Chord> ParseChords(std::string_view names);

/// Something that starts on a step of a pattern.
struct Strike {
    enum class Kind { Hit, ChordTone, WholeChord, Note };

    Kind kind = Kind::Hit;
    int value = 0;  ///< Index of the chord's tone, or the note.
    float velocity = 1;
    int step = 0;
    int length = 1;  ///< Steps.

    /// The notes that it plays over a chord, for a part whose lowest root is `lowest`. A hit plays A4, which is an
    /// instrument as it was written.
    std::vector<int> Notes(const Chord& chord, int lowest) const;
};

/// A row of sixteenth notes, one symbol a step. Spaces and bar lines are only for the eye.
///
///     .  rest          -  hold the last     x  hit     o  soft hit
///     c  whole chord   1..9  that tone of the chord, on upwards through the octaves     F#4  that note
struct Pattern {
    static Pattern Parse(std::string_view text);

    std::vector<Strike> strikes;
    int steps = 0;
};

}  // namespace bake
