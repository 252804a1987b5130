/*
 * Keeps the obstacles listed once each, compared by address: a second registration changes
 * nothing, and neither does removing one that is not listed.
 */
#include "game/actors/locomotion/Obstacles.h"

#include <algorithm>

#include "engine/base/Lists.h"
#include "game/actors/locomotion/Obstacle.h"

namespace fernwick {

void Obstacles::Register(Obstacle& obstacle) {
    if (!Contains(_list, &obstacle, &Ref<Obstacle>::Get)) _list.emplace_back(&obstacle);
}

void Obstacles::Unregister(Obstacle& obstacle) {
    std::erase_if(_list, [&](const Ref<Obstacle>& listed) { return listed.Get() == &obstacle; });
}

}  // namespace fernwick
