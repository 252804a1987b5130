#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/render/pipeline/RenderView.h"
#include "engine/scene/System.h"

namespace engine {

class BlackoutVolume;
class DrawQueue;
class Light;
class LightZone;
class LodGroup;
class Renderer;
class RoomOpening;

/// Everything that takes part in a picture and is enabled. Components list and unlist themselves.
class RenderScene final : public System {
public:
    /// Raised once a frame with the main camera's view.
    Event<const RenderView&> OnCull;

    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<LightZone*> zones;
    std::vector<LodGroup*> lodGroups;
    std::vector<BlackoutVolume*> blackouts;
    std::vector<RoomOpening*> roomOpenings;

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);

    void ChooseDetail(const RenderView& view, float detailBias);
    /// Tells renderers and culling groups what the main camera sees.
    void UpdateVisibility(const RenderView& view);
    /// Has each renderer that the view sees hand over its draws.
    void Collect(const RenderView& view, DrawQueue& queue);
    /// Whether a box of the renderer's may be seen in the view: in it, and neither blacked out nor behind a room's
    /// walls.
    bool IsInSight(const Renderer& renderer, const Bounds& bounds, const RenderView& view) const;

private:
    std::vector<Renderer*> _renderers;
    std::vector<Ref<Renderer>> _changed;
};

}  // namespace engine
