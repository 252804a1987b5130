#pragma once

#include "engine/scene/System.h"
#include "game/visuals/rope/Rope.h"

namespace fernwick {

/// Sets the ropes going once a frame. Their jobs form one chain, as each may read another's particles.
class TasselManager final : public System {
public:
    /// Makes the manager if there is none yet.
    static TasselManager& Instance() { return GetSystem<TasselManager>(); }
    /// Whether something has made the manager, without making it.
    static bool HasInstance() { return FindSystem<TasselManager>() != nullptr; }

    TasselManager();

    void RegisterRope(Rope& rope) { _ropes.push_back(rope); }
    void RemoveRope(Rope& rope);

private:
    void Update();

    std::vector<Ref<Rope>> _ropes;
    JobHandle _chain;
};

}  // namespace fernwick
