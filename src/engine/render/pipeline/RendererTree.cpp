#include "engine/render/pipeline/RendererTree.h"

#include <algorithm>

#include "engine/render/pipeline/Frustum.h"
#include "engine/render/renderers/BlackoutVolume.h"

namespace engine {
namespace {

constexpr int LeavesPerNode = 4;
/// Deeper than a tree that halves its leaves at every level can grow.
constexpr int MaxDepth = 64;

/// A branch's box grows by this much, and by a small share of its distance from the origin, so that rounding never
/// makes it turn away a box inside it that the same test would keep.
constexpr float Margin = 1e-3f;
constexpr float RelativeMargin = 1e-5f;

}  // namespace

void RendererTree::BeginBuild() {
    std::erase_if(_leaves, [](const Leaf& leaf) { return !leaf.renderer; });
    _removed = 0;
}

void RendererTree::Add(Renderer& renderer, const Bounds& bounds) { _leaves.push_back({&renderer, bounds}); }

void RendererTree::Build() {
    _nodes.clear();
    // Never more than one node for each leaf and one between each two, so the walk's references stay good. The room
    // grows by half again, so that a renderer or two more than ever before does not take new memory each time.
    const size_t most = _leaves.size() * 2;
    if (_nodes.capacity() < most) _nodes.reserve(most + most / 2);
    if (!_leaves.empty()) BuildNode(0, static_cast<int>(_leaves.size()));
}

int RendererTree::BuildNode(int first, int end) {
    Vec3 low(Infinity), high(-Infinity), lowestCenter(Infinity), highestCenter(-Infinity);
    for (int leaf = first; leaf < end; ++leaf) {
        const Bounds& bounds = _leaves[leaf].bounds;
        low = Min(low, bounds.Min());
        high = Max(high, bounds.Max());
        lowestCenter = Min(lowestCenter, bounds.center);
        highestCenter = Max(highestCenter, bounds.center);
    }
    const Bounds box = Bounds::FromMinMax(low, high);
    const int index = static_cast<int>(_nodes.size());
    _nodes.push_back({box.Padded(Margin + RelativeMargin * MaxComponent(Abs(box.center) + box.extents)), first, end});
    if (end - first <= LeavesPerNode) return index;

    // Halves along the longest spread of the boxes' middles.
    const Vec3 spread = highestCenter - lowestCenter;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
    const int middle = first + (end - first) / 2;
    std::nth_element(_leaves.begin() + first, _leaves.begin() + middle, _leaves.begin() + end,
                     [axis](const Leaf& a, const Leaf& b) { return a.bounds.center[axis] < b.bounds.center[axis]; });
    BuildNode(first, middle);
    _nodes[index].right = BuildNode(middle, end);
    return index;
}

void RendererTree::Remove(int leaf) {
    if (std::exchange(_leaves.at(leaf).renderer, nullptr)) ++_removed;
}

void RendererTree::Gather(const Frustum& view, std::span<BlackoutVolume* const> blackouts,
                          std::vector<int>& found) const {
    found.clear();
    if (_nodes.empty()) return;
    std::array<int, MaxDepth> pending{};
    size_t count = 0;
    pending[count++] = 0;
    while (count > 0) {
        const int index = pending[--count];
        const Node& node = _nodes[index];
        if (!view.Intersects(node.box) ||
            std::ranges::any_of(blackouts, [&](const BlackoutVolume* volume) { return volume->Holds(node.box); })) {
            continue;
        }
        if (node.right < 0) {
            for (int leaf = node.first; leaf < node.end; ++leaf) {
                if (_leaves[leaf].renderer) found.push_back(leaf);
            }
        } else {
            pending[count++] = node.right;
            pending[count++] = index + 1;
        }
    }
}

}  // namespace engine
