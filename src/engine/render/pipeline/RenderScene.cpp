#include "engine/render/pipeline/RenderScene.h"

#include "engine/base/TypeName.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/pipeline/DrawQueue.h"
#include "engine/render/renderers/BlackoutVolume.h"
#include "engine/render/renderers/LodGroup.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/RoomOpening.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr float ReferenceFieldOfView = 60;
/// Searches in a row in which a renderer's box keeps still before it may join the tree: long enough that what is
/// only set down for a moment, or sways now and then, stays out.
constexpr int StillSearches = 30;
/// Searches at the least between two builds of the tree, so that a room where things come to rest and move off all
/// the time does not build it in every frame.
constexpr int SearchesBetweenBuilds = 30;

bool MayShow(const Renderer& renderer, const SceneObject& owner, const RenderView& view) {
    return !renderer.IsHidden() && !renderer.IsForcedOff() && !renderer.IsOutOfDetail() &&
           LayerMask{view.layerMask}.Contains(owner.Layer());
}

bool MayShow(const Renderer& renderer, const RenderView& view) { return MayShow(renderer, renderer.Owner(), view); }

bool IsFinite(const Bounds& bounds) { return engine::IsFinite(bounds.center) && engine::IsFinite(bounds.extents); }

}  // namespace

void RenderScene::Add(Renderer& renderer) {
    renderer._sceneIndex = static_cast<int>(_renderers.size());
    renderer._culling = {};
    _renderers.push_back(&renderer);
}

void RenderScene::Remove(Renderer& renderer) {
    if (renderer._sceneIndex < 0) return;
    if (renderer._culling.leaf >= 0) _tree.Remove(std::exchange(renderer._culling.leaf, -1));
    _renderers.back()->_sceneIndex = renderer._sceneIndex;
    _renderers[std::exchange(renderer._sceneIndex, -1)] = _renderers.back();
    _renderers.pop_back();
}

void RenderScene::ChooseDetail(const RenderView& view, float detailBias) {
    const float zoom = view.projection[1][1] * std::tan(ReferenceFieldOfView * DegToRad / 2);
    const float reach = view.camera->IsOrthographic() ? Infinity : zoom * detailBias;
    for (LodGroup* group : lodGroups) group->Choose(view.position, reach);
}

bool RenderScene::IsInSight(const Renderer& renderer, const Bounds& bounds, const RenderView& view) {
    LookFrom(view);
    return IsInSightOfLook(renderer, bounds, view);
}

void RenderScene::LookFrom(const RenderView& view) {
    _sight.walls = view.camera && !view.camera->IsOrthographic();
    if (!_sight.walls) return;
    // The skinner asks once for each guest that it draws, all in the same view.
    if (_sight.eye == view.position && _sight.frustum == view.frustum &&
        _sight.placings == RoomOpening::PlacingCount() && _sight.rooms == roomOpenings.size()) {
        return;
    }
    _sight.eye = view.position;
    _sight.frustum = view.frustum;
    _sight.placings = RoomOpening::PlacingCount();
    _sight.rooms = roomOpenings.size();
    _sight.eyesRoom = nullptr;
    for (RoomOpening* room : roomOpenings) {
        room->LookFrom(view.position, view.frustum);
        if (!_sight.eyesRoom && room->EnclosesEye(view.position)) _sight.eyesRoom = room;
    }
}

RenderScene::Seen RenderScene::SightOfLook(const Bounds& bounds, const RenderView& view) const {
    if (!view.frustum.Intersects(bounds) ||
        std::ranges::any_of(blackouts, [&](const BlackoutVolume* volume) { return volume->Holds(bounds); })) {
        return Seen::Out;
    }
    if (!_sight.walls) return Seen::InSight;
    const bool pastWalls =
        std::ranges::all_of(roomOpenings,
                            [&](const RoomOpening* room) { return !room->MayHide(bounds) || room->MayShow(bounds); }) &&
        (!_sight.eyesRoom || std::ranges::all_of(roomOpenings, [&](const RoomOpening* room) {
            return room->MayShowThrough(*_sight.eyesRoom, bounds, _sight.eye);
        }));
    return pastWalls ? Seen::InSight : Seen::BehindWalls;
}

bool RenderScene::IsInSightOfLook(const Renderer& renderer, const Bounds& bounds, const RenderView& view) const {
    const Seen seen = SightOfLook(bounds, view);
    // Walls hide only what they stand before.
    return seen == Seen::InSight || (seen == Seen::BehindWalls && renderer.ShowsThroughWalls());
}

bool RenderScene::KeepsStill(Renderer& renderer) {
    return KeepsStill(renderer, renderer.Owner(), renderer.BoundsMesh());
}

bool RenderScene::KeepsStill(Renderer& renderer, const SceneObject& owner, const Mesh* mesh) {
    if (!mesh) return false;
    Renderer::Culling& culling = renderer._culling;
    const uint32_t pose = owner.PoseVersion();
    const uint64_t bounds = mesh->BoundsVersion();
    const bool kept = pose == culling.pose && bounds == culling.meshBounds;
    culling.pose = pose;
    culling.meshBounds = bounds;
    return kept;
}

bool RenderScene::LeafKeepsStill(Renderer& renderer, int leaf) const {
    const LeafSource& source = _leafSources[static_cast<size_t>(leaf)];
    const Mesh* mesh =
        source.plainMesh ? static_cast<const MeshRenderer&>(renderer).SharedMesh().get() : renderer.BoundsMesh();
    return KeepsStill(renderer, *source.owner, mesh);
}

void RenderScene::Search(const RenderView& view) {
    LookFrom(view);
    const uint64_t search = ++_search;
    int joining = 0;
    for (Renderer* renderer : _renderers) {
        Renderer::Culling& culling = renderer->_culling;
        if (culling.leaf >= 0) {
            if (LeafKeepsStill(*renderer, culling.leaf)) continue;
            _tree.Remove(std::exchange(culling.leaf, -1));
            culling.stillFor = 0;
        }
        if (!MayShow(*renderer, view)) continue;
        culling.stillFor = KeepsStill(*renderer) ? Min(culling.stillFor + 1, StillSearches) : 0;
        if (culling.stillFor == StillSearches) ++joining;
        if (IsInSightOfLook(*renderer, renderer->WorldBounds(), view)) culling.found = search;
    }
    if (++_searchesSinceBuild >= SearchesBetweenBuilds && (joining > 0 || _tree.RemovedCount() > 0)) RebuildTree();

    GatherStill(view);
    const std::span<const RendererTree::Leaf> leaves = _tree.Leaves();
    for (size_t i = 0; i < _still.found.size(); ++i) {
        const RendererTree::Leaf& leaf = leaves[_still.found[i]];
        // A leaf taken out since it was gathered stays empty until the tree is built again.
        if (!leaf.renderer || !MayShow(*leaf.renderer, *_leafSources[size_t(_still.found[i])].owner, view)) continue;
        Seen& seen = _still.seen[i];
        if (seen == Seen::Unknown) seen = SightOfLook(leaf.bounds, view);
        if (seen == Seen::InSight || (seen == Seen::BehindWalls && leaf.renderer->ShowsThroughWalls())) {
            leaf.renderer->_culling.found = search;
        }
    }
}

void RenderScene::GatherStill(const RenderView& view) {
    // A leaf's box stays as it was while it is in the tree, and the rooms and blackouts say when they change.
    const bool holds = _still.kept && _still.walls == _sight.walls && _still.eye == view.position &&
                       _still.frustum == view.frustum && _still.placings == RoomOpening::PlacingCount() &&
                       _still.rooms == roomOpenings.size() && _still.blackouts == BlackoutVolume::ChangeCount();
    if (holds) return;
    _still.kept = true;
    _still.walls = _sight.walls;
    _still.eye = view.position;
    _still.frustum = view.frustum;
    _still.placings = RoomOpening::PlacingCount();
    _still.rooms = roomOpenings.size();
    _still.blackouts = BlackoutVolume::ChangeCount();
    _tree.Gather(view.frustum, blackouts, _still.found);
    _still.seen.assign(_still.found.size(), Seen::Unknown);
}

void RenderScene::RebuildTree() {
    // The leaves are numbered anew.
    _still.kept = false;
    _tree.BeginBuild();
    for (Renderer* renderer : _renderers) {
        Renderer::Culling& culling = renderer->_culling;
        if (culling.leaf >= 0 || culling.stillFor < StillSearches) continue;
        culling.stillFor = 0;
        // What the box is taken from is remembered as the box is taken.
        KeepsStill(*renderer);
        const Bounds bounds = renderer->WorldBounds();
        if (IsFinite(bounds)) _tree.Add(*renderer, bounds);
    }
    _tree.Build();
    const std::span<const RendererTree::Leaf> leaves = _tree.Leaves();
    _leafSources.resize(leaves.size());
    for (size_t leaf = 0; leaf < leaves.size(); ++leaf) {
        Renderer& renderer = *leaves[leaf].renderer;
        renderer._culling.leaf = static_cast<int>(leaf);
        // Only the plain kind is sure to take its box from its own mesh.
        _leafSources[leaf] = {&renderer.Owner(), typeid(renderer) == typeid(MeshRenderer)};
    }
    // A search finds at most every leaf. Room for them all, and half as many again as the tree's nodes have, keeps a
    // later search that finds more of them, or a tree built again with a leaf or two more, from taking new memory
    // in a frame that should allocate nothing.
    if (_still.found.capacity() < leaves.size()) {
        const size_t most = leaves.size() + leaves.size() / 2;
        _still.found.reserve(most);
        _still.seen.reserve(most);
    }
    _searchesSinceBuild = 0;
}

void RenderScene::UpdateVisibility(const RenderView& view) {
    Search(view);
    _changed.clear();
    const int frame = Time::FrameCount();
    for (Renderer* renderer : _renderers) {
        const bool visible = renderer->_culling.found == _search;
        renderer->_visibilityFrame = frame;
        if (std::exchange(renderer->_visible, visible) != visible && renderer->OnVisibilityChanged.HasListeners()) {
            _changed.emplace_back(renderer);
        }
    }
    // Listeners may switch renderers on and off, so they hear only once the walk is over.
    for (const Ref<Renderer>& renderer : _changed) {
        if (renderer && renderer->IsActiveAndEnabled()) renderer->OnVisibilityChanged(renderer->_visible);
    }
    OnCull(view);
}

void RenderScene::Collect(const RenderView& view, DrawQueue& queue) {
    Search(view);
    const uint64_t search = _search;
    for (size_t i = 0; i < _renderers.size(); ++i) {
        Renderer& renderer = *_renderers[i];
        if (renderer._culling.found != search || !MayShow(renderer, view) || renderer.IsDrawnElsewhere()) continue;
        const int leaf = renderer._culling.leaf;
        const Bounds bounds = leaf >= 0 ? _tree.Leaves()[leaf].bounds : renderer.WorldBounds();
        // A renderer made in code has no type of its own until it is described.
        const std::string& kind = renderer.Type() ? renderer.Type()->Name() : TypeName(typeid(renderer));
        queue.BeginRenderer(bounds, renderer.SortingOrder(), renderer._hiddenSubMeshes, kind);
        Guarded("Renderer::Submit", [&] { renderer.Submit(queue, view); });
        // A large mesh is tested a piece at a time as well: of a side room seen through its doorway, or of the hall's
        // ceiling with the eye under it, only a part may be seen.
        if (const Mesh* mesh = renderer.BoundsMesh()) {
            const bool pointEye = view.camera && !view.camera->IsOrthographic();
            queue.CullPieces(
                *mesh, [&](const Bounds& piece) { return IsInSightOfLook(renderer, piece, view); },
                pointEye ? &view.position : nullptr);
        }
    }
}

}  // namespace engine
