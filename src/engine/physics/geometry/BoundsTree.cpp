#include "engine/physics/geometry/BoundsTree.h"

#include <bit>
#include <type_traits>
#include <utility>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/geometry/BulletMath.h"

namespace engine::physics {
namespace {

btDbvtVolume ToVolume(const Bounds& bounds) {
    return btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.extents));
}

// A node's kinds are those of all the leaves below it, and so are its layers. They are kept in the fourth lanes of its
// box's upper and lower corners, which the tree never reads: a leaf's box is only ever copied from the one that it was
// given, and the marks of the branches above a leaf that came, went or moved are worked out again after the tree has
// changed them.
using Kinds = BoundsTree::Kinds;
using Layers = BoundsTree::Layers;

Kinds KindsAt(const btDbvtNode& node) { return std::bit_cast<Kinds>(node.volume.Maxs().w()); }
Layers LayersAt(const btDbvtNode& node) { return std::bit_cast<Layers>(node.volume.Mins().w()); }

void SetKindsAt(btDbvtNode& node, Kinds kinds) { node.volume.tMaxs().setW(std::bit_cast<float>(kinds)); }
void SetLayersAt(btDbvtNode& node, Layers layers) { node.volume.tMins().setW(std::bit_cast<float>(layers)); }

/// Whether the branch's marks had to change.
bool GatherKinds(btDbvtNode& branch) {
    const Kinds kinds = KindsAt(*branch.childs[0]) | KindsAt(*branch.childs[1]);
    const Layers layers = LayersAt(*branch.childs[0]) | LayersAt(*branch.childs[1]);
    if (kinds == KindsAt(branch) && layers == LayersAt(branch)) return false;
    SetKindsAt(branch, kinds);
    SetLayersAt(branch, layers);
    return true;
}

/// Up from a branch that may have lost or gained kinds or layers, for as long as they change.
void GatherKindsUpFrom(btDbvtNode* branch) {
    while (branch && GatherKinds(*branch)) branch = branch->parent;
}

/// Up from the branch that was made for a leaf that came or moved: made again from spare memory, it holds whatever
/// it held before.
void GatherKindsAbove(btDbvtNode& leaf) {
    if (btDbvtNode* branch = leaf.parent) {
        GatherKinds(*branch);
        GatherKindsUpFrom(branch->parent);
    }
}

void GatherAllKinds(btDbvtNode& node) {
    if (node.isleaf()) return;
    GatherAllKinds(*node.childs[0]);
    GatherAllKinds(*node.childs[1]);
    SetKindsAt(node, KindsAt(*node.childs[0]) | KindsAt(*node.childs[1]));
    SetLayersAt(node, LayersAt(*node.childs[0]) | LayersAt(*node.childs[1]));
}

bool Near(const btDbvtNode& node, const BoundsTree::Segment& near) {
    const Vec3 reach(near.reach);
    return SegmentMeetsBox(near.start, near.end, FromBullet(node.volume.Mins()) - reach,
                           FromBullet(node.volume.Maxs()) + reach);
}

/// The whole tree's own search for boxes, and in the same order (the second child first), passing over branches of
/// other kinds or layers, or far from a segment. The broad phase's own searches for partners, by far the most, ask
/// for every layer, and the walk for those reads no layers.
template <bool ByLayers, bool ByNear, class Visit>
void Search(const btDbvtNode& node, const btDbvtVolume& volume, Kinds kinds, Layers layers,
            const BoundsTree::Segment* near, const Visit& visit) {
    if (!(KindsAt(node) & kinds) || (ByLayers && !(LayersAt(node) & layers)) || !Intersect(node.volume, volume)) return;
    if (ByNear && !Near(node, *near)) return;
    if (node.isleaf()) {
        if constexpr (std::is_invocable_v<Visit, void*>) {
            visit(node.data);
        } else {
            visit(node.data, FromBullet(node.volume.Mins()), FromBullet(node.volume.Maxs()));
        }
        return;
    }
    Search<ByLayers, ByNear>(*node.childs[1], volume, kinds, layers, near, visit);
    Search<ByLayers, ByNear>(*node.childs[0], volume, kinds, layers, near, visit);
}

/// Bullet's own sweep shares one stack between all callers, and cannot shorten the ray as hits come in.
struct SweepWalk {
    Vec3 origin;
    Vec3 extents;
    Vec3 inverseMotion;
    Layers layers;
    const std::function<float(void*)>& visit;
    float limit = 1;

    float EntryFraction(const btDbvtNode& node) const {
        if (layers != BoundsTree::AllLayers && !(LayersAt(node) & layers)) return Infinity;
        const Vec3 low = (FromBullet(node.volume.Mins()) - extents - origin) * inverseMotion;
        const Vec3 high = (FromBullet(node.volume.Maxs()) + extents - origin) * inverseMotion;
        const float entry = Max(MaxComponent(Min(low, high)), 0);
        return entry <= MinComponent(Max(low, high)) ? entry : Infinity;
    }

    void Descend(const btDbvtNode& node) {
        if (node.isleaf()) {
            limit = visit(node.data);
            return;
        }
        const float entries[] = {EntryFraction(*node.childs[0]), EntryFraction(*node.childs[1])};
        const int nearer = entries[1] < entries[0];
        for (const int child : {nearer, 1 - nearer}) {
            if (entries[child] <= limit) Descend(*node.childs[child]);
        }
    }
};

}  // namespace

bool SegmentMeetsBox(Vec3 start, Vec3 end, Vec3 low, Vec3 high) {
    const Vec3 along = end - start;
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        if (along[axis] == 0) {
            if (start[axis] < low[axis] || start[axis] > high[axis]) return false;
            continue;
        }
        float near = (low[axis] - start[axis]) / along[axis], far = (high[axis] - start[axis]) / along[axis];
        if (near > far) std::swap(near, far);
        enter = Max(enter, near);
        leave = Min(leave, far);
        if (enter > leave) return false;
    }
    return true;
}

BoundsTree::BoundsTree() : _tree(std::make_unique<btDbvt>()) {}

BoundsTree::~BoundsTree() = default;

BoundsTree::Leaf BoundsTree::Insert(const Bounds& bounds, void* item, Kinds kinds, Layers layers) {
    ++_insertedSinceBalance;
    btDbvtVolume volume = ToVolume(bounds);
    volume.tMaxs().setW(std::bit_cast<float>(kinds));
    volume.tMins().setW(std::bit_cast<float>(layers));
    const Leaf leaf = _tree->insert(volume, item);
    GatherKindsAbove(*leaf);
    return leaf;
}

void BoundsTree::Move(Leaf leaf, const Bounds& bounds) {
    btDbvtVolume volume = ToVolume(bounds);
    volume.tMaxs().setW(leaf->volume.Maxs().w());
    volume.tMins().setW(leaf->volume.Mins().w());
    // The tree takes the leaf out and puts it in again from the top: the branch that held it goes, and one is made
    // where it lands.
    btDbvtNode* const left = leaf->parent ? leaf->parent->parent : nullptr;
    _tree->update(leaf, volume);
    GatherKindsAbove(*leaf);
    GatherKindsUpFrom(left);
}

void BoundsTree::Remove(Leaf leaf) {
    btDbvtNode* const left = leaf->parent ? leaf->parent->parent : nullptr;
    _tree->remove(leaf);
    GatherKindsUpFrom(left);
}

BoundsTree::Kinds BoundsTree::KindsOf(Leaf leaf) { return KindsAt(*leaf); }

void BoundsTree::SetKinds(Leaf leaf, Kinds kinds) {
    SetKindsAt(*leaf, kinds);
    GatherKindsUpFrom(leaf->parent);
}

BoundsTree::Layers BoundsTree::LayersOf(Leaf leaf) { return LayersAt(*leaf); }

void BoundsTree::SetLayers(Leaf leaf, Layers layers) {
    SetLayersAt(*leaf, layers);
    GatherKindsUpFrom(leaf->parent);
}

void BoundsTree::Balance() {
    constexpr int FewInsertions = 32;
    constexpr int LeavesPairedDirectly = 4;
    if (_insertedSinceBalance < FewInsertions + _tree->m_leaves / 2) return;
    _insertedSinceBalance = 0;
    _tree->optimizeTopDown(LeavesPairedDirectly);
    if (_tree->m_root) GatherAllKinds(*_tree->m_root);
}

void BoundsTree::Overlap(const Bounds& bounds, const std::function<void(void*)>& visit, Kinds kinds,
                         Layers layers) const {
    if (!_tree->m_root) return;
    if (layers == AllLayers) {
        Search<false, false>(*_tree->m_root, ToVolume(bounds), kinds, layers, nullptr, visit);
    } else {
        Search<true, false>(*_tree->m_root, ToVolume(bounds), kinds, layers, nullptr, visit);
    }
}

void BoundsTree::Overlap(const Bounds& bounds, const Segment& near, const std::function<void(void*)>& visit,
                         Kinds kinds, Layers layers) const {
    if (!_tree->m_root) return;
    if (layers == AllLayers) {
        Search<false, true>(*_tree->m_root, ToVolume(bounds), kinds, layers, &near, visit);
    } else {
        Search<true, true>(*_tree->m_root, ToVolume(bounds), kinds, layers, &near, visit);
    }
}

void BoundsTree::OverlapWithBoxes(const Bounds& bounds, const std::function<void(void*, Vec3, Vec3)>& visit,
                                  Kinds kinds, Layers layers) const {
    if (!_tree->m_root) return;
    if (layers == AllLayers) {
        Search<false, false>(*_tree->m_root, ToVolume(bounds), kinds, layers, nullptr, visit);
    } else {
        Search<true, false>(*_tree->m_root, ToVolume(bounds), kinds, layers, nullptr, visit);
    }
}

void BoundsTree::Sweep(const Bounds& bounds, Vec3 motion, const std::function<float(void*)>& visit,
                       Layers layers) const {
    if (!_tree->m_root) return;
    constexpr float Slack = 1e-3f;  // Keeps flat boxes, and hits at equal distances, from being lost to rounding.
    const auto invert = [](float value) { return Abs(value) > 1e-12f ? 1 / value : 1e12f; };
    SweepWalk walk{
        bounds.center, bounds.extents + Slack, {invert(motion.x), invert(motion.y), invert(motion.z)}, layers, visit};
    if (walk.EntryFraction(*_tree->m_root) <= 1) walk.Descend(*_tree->m_root);
}

}  // namespace engine::physics
