#include "engine/physics/geometry/BoundsTree.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/geometry/BulletMath.h"

namespace engine::physics {
namespace {

btDbvtVolume ToVolume(const Bounds& bounds) {
    return btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.extents));
}

/// Bullet's own sweep shares one stack between all callers, and cannot shorten the ray as hits come in.
struct SweepWalk {
    Vec3 origin;
    Vec3 extents;
    Vec3 inverseMotion;
    const std::function<float(void*)>& visit;
    float limit = 1;

    float EntryFraction(const btDbvtNode& node) const {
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

BoundsTree::BoundsTree() : _tree(std::make_unique<btDbvt>()) {}

BoundsTree::~BoundsTree() = default;

BoundsTree::Leaf BoundsTree::Insert(const Bounds& bounds, void* item) {
    ++_insertedSinceBalance;
    return _tree->insert(ToVolume(bounds), item);
}

void BoundsTree::Move(Leaf leaf, const Bounds& bounds) {
    btDbvtVolume volume = ToVolume(bounds);
    _tree->update(leaf, volume);
}

void BoundsTree::Remove(Leaf leaf) { _tree->remove(leaf); }

void BoundsTree::Balance() {
    constexpr int FewInsertions = 32;
    constexpr int LeavesPairedDirectly = 4;
    if (_insertedSinceBalance < FewInsertions + _tree->m_leaves / 2) return;
    _insertedSinceBalance = 0;
    _tree->optimizeTopDown(LeavesPairedDirectly);
}

void BoundsTree::Overlap(const Bounds& bounds, const std::function<void(void*)>& visit) const {
    struct Collector final : btDbvt::ICollide {
        explicit Collector(const std::function<void(void*)>& visit) : visit(visit) {}
        using ICollide::Process;
        void Process(const btDbvtNode* leaf) override { visit(leaf->data); }
        const std::function<void(void*)>& visit;
    } collector(visit);
    _tree->collideTV(_tree->m_root, ToVolume(bounds), collector);
}

void BoundsTree::Sweep(const Bounds& bounds, Vec3 motion, const std::function<float(void*)>& visit) const {
    if (!_tree->m_root) return;
    constexpr float Slack = 1e-3f;  // Keeps flat boxes, and hits at equal distances, from being lost to rounding.
    const auto invert = [](float value) { return Abs(value) > 1e-12f ? 1 / value : 1e12f; };
    SweepWalk walk{
        bounds.center, bounds.extents + Slack, {invert(motion.x), invert(motion.y), invert(motion.z)}, visit};
    if (walk.EntryFraction(*_tree->m_root) <= 1) walk.Descend(*_tree->m_root);
}

}  // namespace engine::physics
