#pragma once

#include <deque>

#include "engine/render/texture/RenderTexture.h"
#include "game/core/Game.h"

namespace fernwick {

class InstancedWorldspacePaintable;

/// Lends the layers of one texture array to the paintables that are being worked on. When few are left it takes one
/// back from whoever got theirs first, who then snaps to fully painted or to untouched.
class InstancedPainterTextureManager final : public Component {
public:
    static void Describe(Schema<InstancedPainterTextureManager>& schema);

    const Asset<RenderTexture>& SharedRenderTexture() const { return _sharedRenderTexture; }

    /// A cleared layer, from now on the paintable's.
    int RequestRegion(InstancedWorldspacePaintable& paintable);
    /// Takes a layer back from its holder and clears it. Harmless for an index that nobody holds.
    void FreeRegion(int regionIndex);
    void ClearLayer(int index);

    /// A paintable that lost its layer has snapped; true if to fully painted.
    Event<InstancedWorldspacePaintable&, bool> OnResultFillOfRequestRegion;

private:
    struct UsedPaintablePair {
        int index = 0;
        Ref<InstancedWorldspacePaintable> paintable;
    };

    void CheckSettings();
    void Awake() override;
    void EvictOldest();
    /// An evicted paintable has snapped to its nearer state.
    void OnReuestResultFilled(InstancedWorldspacePaintable& paintable, bool painted) {
        OnResultFillOfRequestRegion(paintable, painted);
    }

    Asset<RenderTexture> _sharedRenderTexture;
    int _instanceCount = 32;  ///< Layers to lend.
    int _cachedCount = 4;     ///< With fewer free, one is taken back. The rest give its holder time to snap.

    std::deque<int> _availableIndices;
    std::deque<UsedPaintablePair> _usedPaintables;  ///< Oldest first.
};

}  // namespace fernwick
