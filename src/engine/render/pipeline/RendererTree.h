#pragma once

#include <span>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class BlackoutVolume;
class Renderer;
struct Frustum;

/// Boxes round renderers, held in a tree of boxes round boxes, so that a view passes over a whole branch of what it
/// cannot see at once. It answers only for whole branches: what it gathers must still be tested one by one. A leaf
/// that is taken out stays empty until the next build.
class RendererTree {
public:
    struct Leaf {
        Renderer* renderer = nullptr;  ///< Null once it has been taken out.
        Bounds bounds;
    };

    /// Drops the empty leaves, to start the next build with those that are left.
    void BeginBuild();
    /// The box must be finite.
    void Add(Renderer& renderer, const Bounds& bounds);
    /// Puts the leaves in their new order and builds the tree over them.
    void Build();
    void Remove(int leaf);

    std::span<const Leaf> Leaves() const { return _leaves; }
    int Count() const { return static_cast<int>(_leaves.size()) - _removed; }
    int RemovedCount() const { return _removed; }

    /// The leaves in branches that meet the view and that no blackout holds whole.
    void Gather(const Frustum& view, std::span<BlackoutVolume* const> blackouts, std::vector<int>& found) const;

private:
    struct Node {
        Bounds box;
        int first = 0;   ///< Of its leaves.
        int end = 0;     ///< One past its last leaf.
        int right = -1;  ///< The second child, the first following the node itself; none for a node of leaves.
    };

    int BuildNode(int first, int end);

    std::vector<Leaf> _leaves;
    std::vector<Node> _nodes;
    int _removed = 0;
};

}  // namespace engine
