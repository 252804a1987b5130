#pragma once

#include <set>

#include "engine/scene/SceneObject.h"
#include "game/core/Game.h"

namespace fernwick::soak {

/// Looks the scene over twice a second for poses that are not numbers and bodies that have left the club.
class Watchdog final : public Object {
public:
    Watchdog();

    /// Objects found so; each counts once.
    int Lost() const { return static_cast<int>(_lost.size()); }
    /// Of every pose at every look so far.
    uint64_t Hash() const { return _hash; }

private:
    void OnFrame();
    void Inspect(SceneObject& object);
    void Report(SceneObject& object, std::string_view what);

    std::set<Ref<SceneObject>> _lost;
    std::set<Ref<SceneObject>> _outsideNow;
    std::set<Ref<SceneObject>> _outsideBefore;
    uint64_t _hash = 0;
    int _frames = 0;
};

}  // namespace fernwick::soak
