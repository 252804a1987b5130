#pragma once

#include "engine/scene/System.h"
#include "game/core/Game.h"
#include "game/visuals/outline/OutlineRenderingPass.h"

namespace fernwick {

/// Lower groups first, so that every mask is drawn before the fills that test it.
struct OutlineRenderersComparer {
    bool operator()(const OutlineRenderer& a, const OutlineRenderer& b) const {
        return a.OutlineGroup() < b.OutlineGroup();
    }
};

/// Keeps the highlights that are to be drawn, by rising group: those that are on, and those still fading out.
class OutlineRenderingManager final : public System {
public:
    static OutlineRenderingManager& Instance() { return GetSystem<OutlineRenderingManager>(); }

    OutlineRenderingManager();

    const Contoura::StaticList<OutlineRenderer>& ActiveElements() const { return _activeElements; }

    /// One that is still fading out keeps its entry.
    void AddActiveElement(OutlineRenderer& renderer);
    /// At once, unless it is animated.
    void RemoveActiveElement(OutlineRenderer& renderer);

private:
    void ProcessAnimatedOutlinesRemove();
    /// Takes it out and keeps the rest in order.
    void RemoveActiveElementInternal(OutlineRenderer& renderer);
    void Sort();

    Contoura::StaticList<OutlineRenderer> _activeElements{10};
    OutlineRenderingPass _pass{_activeElements};
};

}  // namespace fernwick
