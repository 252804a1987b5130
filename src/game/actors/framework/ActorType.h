#pragma once

namespace fernwick {

/// What an actor does in the club.
enum class ActorType {
    Default = 0,
    Security = 1,
    StripGirl = 2,
    Singer = 3,
    Drummer = 4,
    DJ = 5,
    Barmen = 6,
    Vip = 7,
    VipStripGirl = 8,
    Garcon = 9,
    Dartist = 10,
    Billiardist = 11,
    DefaultSit = 12,
    Boss = 13,
};

}  // namespace fernwick
