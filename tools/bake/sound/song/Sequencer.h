#pragma once

#include <map>

#include "bake/sound/song/Song.h"

namespace bake {

/// A finished song. All of these have the same length, and a stem is exactly its share of the mix.
struct Mixdown {
    Samples mix;
    std::map<std::string, Samples> stems;
};

/// Plays a song and masters it to the loudness that all songs share.
Mixdown PlaySong(const Song& song);

}  // namespace bake
