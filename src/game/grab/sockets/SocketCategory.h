#pragma once

namespace fernwick {

/// A socket takes the items of its own category.
enum class SocketCategory {
    Head,
    Glasses,
    ToiletTube,
    ToiletTubeAngular,
    Cigarette,
    ToiletBrush,
    ToiletPaper,
    JanitorClearStuff,
    Food,
    Hat,
    Mouth,
    Nose,
    Mask,
    LeftGlove,
    RightGlove,
    BilliardCue,
    CandleBig,
    Harpoonable,
    FireAxe,
    Dishes,
};

/// Multiplies an item's side offset.
enum class SocketSide { Left = -1, Neutral = 0, Right = 1 };

}  // namespace fernwick
