#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/render/pipeline/RenderView.h"
#include "engine/render/pipeline/RendererTree.h"
#include "engine/scene/System.h"

namespace engine {

class BlackoutVolume;
class DrawQueue;
class Light;
class LightZone;
class LodGroup;
class Mesh;
class Renderer;
class RoomOpening;
class SceneObject;

/// Everything that takes part in a picture and is enabled. Components list and unlist themselves.
///
/// Most renderers are fixtures that never move. Once a renderer's box has kept still for a while, culling holds it in
/// a tree with the others that keep still, tests the tree's branches against the view and blackouts, and tests one by
/// one only the renderers in the branches that may be seen; the rest are tested one by one in every view. Either way
/// each is given the same test.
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
    bool IsInSight(const Renderer& renderer, const Bounds& bounds, const RenderView& view);
    /// How many renderers culling holds among those that keep still.
    int StillCount() const { return _tree.Count(); }

private:
    /// What the rooms' walls let the eye of a view see, worked out once for every box tested in that view.
    struct Sight {
        bool walls = false;  ///< Only a camera in perspective has an eye to look through an opening from.
        Vec3 eye{};
        Frustum frustum;
        uint64_t placings = 0;
        size_t rooms = 0;
        const RoomOpening* eyesRoom = nullptr;
    };

    /// How a box stands to the eye of the last `LookFrom`, all but whether its renderer shows through walls.
    enum class Seen : uint8_t { Unknown, Out, BehindWalls, InSight };

    void LookFrom(const RenderView& view);
    Seen SightOfLook(const Bounds& bounds, const RenderView& view) const;
    bool IsInSightOfLook(const Renderer& renderer, const Bounds& bounds, const RenderView& view) const;
    /// Marks with a new number each renderer that may show in the view.
    void Search(const RenderView& view);
    /// Whether the renderer's box is bound to be as it was when this was last asked; remembers what it follows now.
    static bool KeepsStill(Renderer& renderer);
    static bool KeepsStill(Renderer& renderer, const SceneObject& owner, const Mesh* mesh);
    /// The same for one held in the tree, from what the tree keeps of it.
    bool LeafKeepsStill(Renderer& renderer, int leaf) const;
    void RebuildTree();

    std::vector<Renderer*> _renderers;
    std::vector<Ref<Renderer>> _changed;

    /// What a still renderer's box follows, kept by leaf as the tree is built, so that a search looks at the object and
    /// the mesh and not first at the renderer, a line of memory more for each of a thousand in every frame: the object,
    /// which a component keeps for life, and for a plain mesh renderer its own mesh, read without asking it.
    struct LeafSource {
        const SceneObject* owner = nullptr;
        bool plainMesh = false;
    };
    std::vector<LeafSource> _leafSources;

    /// The still renderers' branches that the last search gathered, and how each leaf's box stood to the eye, kept
    /// while the view, the rooms, the blackouts and the tree stay as they were: a camera that keeps still, as the
    /// player's does while he stands and watches, or the picture of the view that the culling has just searched, asks
    /// again only whether each one may show.
    struct StillSight {
        bool kept = false;
        bool walls = false;
        Vec3 eye{};
        Frustum frustum;
        uint64_t placings = 0;
        size_t rooms = 0;
        uint64_t blackouts = 0;
        std::vector<int> found;
        std::vector<Seen> seen;  ///< For each of `found`, worked out when it is first asked for.
    };
    /// Gathers the still renderers' leaves in view, unless those of the last search still hold.
    void GatherStill(const RenderView& view);

    Sight _sight;
    RendererTree _tree;
    StillSight _still;
    uint64_t _search = 0;
    int _searchesSinceBuild = 0;
};

}  // namespace engine
