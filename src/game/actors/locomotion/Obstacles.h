#pragma once

#include "game/core/Game.h"

namespace fernwick {

class Obstacle;

/// The scene's moving round obstacles. Walkers keep out of one another's way through their avoidance agents, so
/// nothing steers by this list yet; it is kept for whatever comes to need it.
class Obstacles final : public Component {
public:
    static void Describe(Schema<Obstacles>& schema) { schema.NoSettings(); }

    std::span<const Ref<Obstacle>> List() const { return _list; }
    void Register(Obstacle& obstacle);
    void Unregister(Obstacle& obstacle);

private:
    std::vector<Ref<Obstacle>> _list;
};

}  // namespace fernwick
