#pragma once

#include "game/core/Game.h"

namespace fernwick {

/// Marks an object for whoever is debugging; it does nothing.
class DebugPauseHandler final : public Component {
public:
    static void Describe(Schema<DebugPauseHandler>& schema);
};

/// Marks a tree that a build step may flatten. The running game ignores it.
class HierarchyUnpackMarker final : public Component {
public:
    static void Describe(Schema<HierarchyUnpackMarker>& schema);

    bool KeepWorldPosition() const { return _keepWorldPosition; }
    bool DestroyMarkerAfterUnpack() const { return _destroyMarkerAfterUnpack; }

private:
    bool _keepWorldPosition = true;
    bool _destroyMarkerAfterUnpack = true;
};

}  // namespace fernwick
