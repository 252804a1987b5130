#pragma once

#include <optional>

#include "bake/sound/song/Notation.h"
#include "bake/sound/synth/Patch.h"

namespace bake {

/// An instrument's place in a song: one channel of the mixing desk.
struct SongPart {
    std::string name;
    Patch instrument;
    std::string stem;   ///< The stem it is also written to, if any.
    float level = -20;  ///< Decibels. Every note is brought to this loudness, whatever the instrument.
    float pan = 0;      ///< -1 is left, 1 right.
    int lowest = 48;    ///< The lowest note that a chord's root may be played at.
    float gate = 0.9f;  ///< Share of its steps for which a note is held.
    float duck = 0;     ///< How far it dips (0..1) under each beat of the song's `duckUnder` part.
    float reverb = 0;   ///< Share sent to the room.
    float echo = 0;     ///< Share sent to the echo.
};

/// What one part does during one section.
struct SongPassage {
    std::optional<Pattern> pattern;  ///< Repeats until the section ends.
    std::optional<Pattern> fill;     ///< Takes the place of the section's last steps.
    Sweep lowPass;                   ///< Hertz across the section.
    Sweep gain;                      ///< Factor across the section.
};

struct SongSection {
    int firstStep = 0;
    int steps = 0;
    std::vector<Chord> chords;          ///< One for each bar, repeating.
    std::vector<SongPassage> passages;  ///< One for each part of the song.
};

/// A strike with its place in the song.
struct PlacedStrike {
    Strike strike;
    int step = 0;
    const Chord* chord = nullptr;
};

struct Song {
    /// `instruments` holds the patches that parts may name, beneath the recipe's own.
    static Song Read(const engine::Data& recipe, const engine::Data& instruments);

    double SecondsAt(int step) const;
    int Steps() const { return sections.back().firstStep + sections.back().steps; }
    std::vector<PlacedStrike> StrikesOf(size_t part) const;

    float tempo = 124;  ///< Beats a minute.
    float swing = 0;    ///< Share of a step by which every second step is late.
    float roomSeconds = 2.2f;
    std::optional<size_t> duckUnder;
    std::vector<SongPart> parts;
    std::vector<SongSection> sections;
};

}  // namespace bake
