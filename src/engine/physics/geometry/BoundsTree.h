#pragma once

#include <functional>
#include <memory>

#include "engine/base/Geometry.h"

struct btDbvt;
struct btDbvtNode;

namespace engine::physics {

/// Whether the segment from `start` to `end` passes through the box from `low` to `high`, its faces included.
bool SegmentMeetsBox(Vec3 start, Vec3 end, Vec3 low, Vec3 high);

/// Finds things by their bounds. Searches keep no state, so any number of threads may search at once while nobody
/// changes the tree. The order of the finds depends on the tree's history, never on addresses.
///
/// Each thing is of some kinds, a few bits that the tree's user gives it, and of some layers, and a search may ask for
/// some kinds or layers only: it then passes over every branch that holds none of them, and finds the rest in the
/// order that a search for all would have found them.
class BoundsTree {
public:
    using Leaf = btDbvtNode*;
    using Kinds = uint32_t;
    static constexpr Kinds AllKinds = 0xff;
    using Layers = uint32_t;
    static constexpr Layers AllLayers = ~0u;

    BoundsTree();
    ~BoundsTree();

    Leaf Insert(const Bounds& bounds, void* item, Kinds kinds = AllKinds, Layers layers = AllLayers);
    void Move(Leaf leaf, const Bounds& bounds);
    void Remove(Leaf leaf);
    static Kinds KindsOf(Leaf leaf);
    void SetKinds(Leaf leaf, Kinds kinds);
    static Layers LayersOf(Leaf leaf);
    void SetLayers(Leaf leaf, Layers layers);
    /// Rebuilds the tree if so much was inserted that it may have grown lopsided.
    void Balance();

    void Overlap(const Bounds& bounds, const std::function<void(void*)>& visit, Kinds kinds = AllKinds,
                 Layers layers = AllLayers) const;
    /// Only near a segment: a long probe laid slantwise, such as a flame's, has a box that holds much that lies far
    /// from it.
    struct Segment {
        Vec3 start;
        Vec3 end;
        float reach;  ///< How far from the segment a thing's box may lie and still be found.
    };
    /// The things of `Overlap` whose boxes the segment, grown by its reach, passes through, in the same order; whole
    /// branches that it passes far from are never read.
    void Overlap(const Bounds& bounds, const Segment& near, const std::function<void(void*)>& visit,
                 Kinds kinds = AllKinds, Layers layers = AllLayers) const;
    /// The things of `Overlap` in the same order, each with the corners of its box in the tree, so that the caller can
    /// tell how near it may lie without reading the thing.
    void OverlapWithBoxes(const Bounds& bounds, const std::function<void(void*, Vec3 low, Vec3 high)>& visit,
                          Kinds kinds = AllKinds, Layers layers = AllLayers) const;
    /// Visits what a box meets on its way. `visit` returns the fraction of the motion that is still of interest.
    void Sweep(const Bounds& bounds, Vec3 motion, const std::function<float(void*)>& visit,
               Layers layers = AllLayers) const;

private:
    std::unique_ptr<btDbvt> _tree;
    int _insertedSinceBalance = 0;
};

/// Everything that the box covers on its way.
inline Bounds Swept(const Bounds& bounds, Vec3 motion) {
    return {bounds.center + motion * 0.5f, bounds.extents + Abs(motion) * 0.5f};
}

}  // namespace engine::physics
