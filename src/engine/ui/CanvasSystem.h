#pragma once

#include "engine/render/pipeline/RenderPass.h"
#include "engine/scene/System.h"
#include "engine/ui/draw/UiAtlases.h"

namespace engine {

class Canvas;

/// Keeps the enabled canvases laid out, draws those of the screen, and holds what all of them draw with.
class CanvasSystem final : public System {
public:
    CanvasSystem();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas) { std::erase(_canvases, &canvas); }

    UiAtlases& Atlases() { return _atlases; }
    /// On top, and hidden by what stands within `hiddenWithin` metres of the eye when that is more than 0.
    const Asset<Material>& GetMaterial(bool onTop, float hiddenWithin = 0);

private:
    class ScreenPass final : public RenderPass {
    public:
        explicit ScreenPass(const std::vector<Canvas*>& canvases);
        void Record(CommandBuffer& commands, const RenderView& view) override;

    private:
        const std::vector<Canvas*>& _canvases;
    };

    void RefreshOnScreen();
    /// Their meshes too, whose bounds the culling reads.
    void RefreshInWorld();

    std::vector<Canvas*> _canvases;  ///< From the bottom up.
    ScreenPass _screenPass{_canvases};
    UiAtlases _atlases;
    Asset<Material> _materialInWorld;
    Asset<Material> _materialOnTop;
    std::vector<std::pair<float, Asset<Material>>> _materialsHiddenNear;
};

}  // namespace engine
