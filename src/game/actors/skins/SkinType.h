#pragma once

namespace fernwick {

/// The role that a skin is made for. Stored by name in skins and scenes.
enum class SkinType {
    Regular = 0,
    Garcon = 1,
    StripGirl = 2,
    Barmen = 3,
    Singer = 4,
    Security = 5,
    Boss = 6,
    Rich = 7,
    DJ = 8,
    Drummer = 9
};

/// The build of a body, which its voice and some states follow.
enum class Gender { Male = 0, Female = 1, Unknown = 2 };  // Nothing draws Unknown.

}  // namespace fernwick
