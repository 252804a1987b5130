#pragma once

namespace fernwick {

/// The named places of the club that guests ask about.
enum class ZoneName {
    None = 0,
    MonkeyZone = 1,
    ElephantZone = 2,
    Toilet = 3,
};

/// Where the animals are kept, in the order in which they are asked about.
inline constexpr ZoneName AnimalZones[] = {ZoneName::ElephantZone, ZoneName::MonkeyZone};

}  // namespace fernwick
