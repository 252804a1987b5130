#pragma once

#include "game/guests/chairs/ChairsLogic.h"
#include "game/weapons/chairs/Chair.h"
#include "game/weapons/chairs/ChairPoint.h"

namespace fernwick::test {

/// The chair that stands at the place of that number, from 1, once the club has opened: the hall's seven from the
/// west table eastwards, then the games room's two.
inline SceneObject& ChairAt(int place) {
    const ChairPoint& point = *FindComponent<ChairsLogic>()->ChairPoints().at(static_cast<size_t>(place - 1));
    return point.ActiveChair().Owner();
}

}  // namespace fernwick::test
