#pragma once

#include <array>
#include <functional>
#include <unordered_map>

#include "engine/physics/simulation/Contact.h"

namespace engine::physics {

/// Keeps a `Contact` for each two fixtures that are near each other and allowed to meet. Only a fixture that leaves
/// its padded bounds looks for new partners, so whatever lies still costs nothing; and it looks only among the kinds
/// that it can meet at all, so that a standing guest's arm never walks the floor, the walls and the crowd's other
/// bones only to drop every pair. Each finds its partners in the order of its tree, whatever their kinds.
class Broadphase {
public:
    /// Row a has bit b set when layers a and b meet.
    using LayerMatrix = std::array<uint32_t, 32>;

    /// `onLost` is told of each contact just before it is freed.
    explicit Broadphase(std::function<void(Contact&)> onLost);

    static void SetMeeting(LayerMatrix& layers, int a, int b, bool meet);
    const LayerMatrix& Layers() const { return _layers; }
    void SetLayers(const LayerMatrix& layers);

    /// Both are harmless when it already is in, or out.
    void Insert(Fixture& fixture);
    void Remove(Fixture& fixture);
    /// Makes sure that the fixture is found anywhere within these bounds. A fixture that has to be found elsewhere is
    /// also found `ahead` of them, where it is going next: a thing in flight then leaves its bounds every other step
    /// rather than every step.
    void Cover(Fixture& fixture, const Bounds& bounds, Vec3 ahead = {});
    /// After a change to whom it may meet.
    void Refilter(Fixture& fixture);

    void Balance();
    void FindNewContacts();
    void Destroy(Contact& contact);

    /// Leaves out whether either of them can move.
    bool FiltersAllow(const Fixture& a, const Fixture& b) const { return a.body != b.body && LayersAllow(a, b); }
    /// Leaves out their bodies too: for a stand-in that is not in the world.
    bool LayersAllow(const Fixture& a, const Fixture& b) const;

    /// Changes whenever a fixture comes, goes, is found elsewhere in the trees or changes whom it meets, and differs
    /// between any two broad phases: what was found in one may be asked again while it stays the same.
    uint64_t Version() const { return _version; }

    /// The oldest first.
    std::vector<Fixture*> AllFixtures() const;
    /// With `layers`, only the fixtures on those layers; the rest are passed over, with whole branches of the trees
    /// that hold none of them.
    void Overlap(const Bounds& bounds, const std::function<void(Fixture&)>& visit,
                 uint32_t layers = BoundsTree::AllLayers) const;
    /// See `BoundsTree::Overlap` near a segment.
    void Overlap(const Bounds& bounds, const BoundsTree::Segment& near, const std::function<void(Fixture&)>& visit,
                 uint32_t layers = BoundsTree::AllLayers) const;
    /// See `BoundsTree::OverlapWithBoxes`.
    void OverlapWithBoxes(const Bounds& bounds, const std::function<void(Fixture&, Vec3 low, Vec3 high)>& visit,
                          uint32_t layers = BoundsTree::AllLayers) const;
    /// See `BoundsTree::Sweep`; `layers` as for `Overlap`.
    void Sweep(const Bounds& bounds, Vec3 motion, const std::function<float(Fixture&)>& visit,
               uint32_t layers = BoundsTree::AllLayers) const;

private:
    BoundsTree& TreeOf(const Fixture& fixture) { return fixture.body ? _movable : _scenery; }
    /// Whom a fixture can meet at all, as the kinds of its leaf in its tree.
    enum Kind : BoundsTree::Kinds {
        SolidScenery = 1,
        SceneryTrigger = 2,
        /// Bodies that anything may meet: those that can be pushed, triggers and kinematic bodies that hear others.
        Lively = 4,
        /// Kinematic solids that hear no other kinematic body, such as a standing guest's bones: they meet only
        /// lively bodies and the scenery's triggers.
        Mute = 8,
        /// Bodies that queries alone find, such as the thighs of a guest who stands: they meet nothing at all.
        Aloof = 16,
    };
    static Kind KindOf(const Fixture& fixture);
    static BoundsTree::Layers LayerOf(const Fixture& fixture) { return 1u << fixture.filter.layer; }
    bool MayMeet(const Fixture& a, const Fixture& b) const;
    void Changed();
    void LookForPartners(Fixture& fixture);
    void Pair(Fixture& a, Fixture& b);
    void MakeSpareContacts();

    std::function<void(Contact&)> _onLost;
    LayerMatrix _layers;
    uint64_t _version = 0;
    BoundsTree _scenery;
    BoundsTree _movable;
    std::vector<Fixture*> _looking;
    using Contacts = std::unordered_map<uint64_t, Contact>;
    Contacts _contacts;
    /// Freed contacts and those made ahead, so that two bodies that begin to touch allocate nothing once as many have
    /// touched at once.
    std::vector<Contacts::node_type> _spareContacts;
};

}  // namespace engine::physics
