#pragma once

namespace fernwick {

/// The named places of the club that guests ask about.
enum class ZoneName {
    None = 0,
    MonkeyZone = 1,
    ElephantZone = 2,
    Toilet = 3,
};

}  // namespace fernwick
