#include "engine/physics/simulation/Broadphase.h"

#include <atomic>

#include "engine/physics/geometry/Manifold.h"
#include "engine/physics/simulation/Constraint.h"

namespace engine::physics {
namespace {

constexpr float Padding = 0.04f;  ///< Metres that a fixture may move before the tree is touched.

/// Shared by all broad phases, so that a new one never takes up an old one's version at the same address.
std::atomic<uint64_t> lastVersion{0};

uint64_t KeyOf(const Fixture& a, const Fixture& b) {
    return static_cast<uint64_t>(Min(a.id, b.id)) << 32 | static_cast<uint64_t>(Max(a.id, b.id));
}

bool Encloses(const Bounds& outer, const Bounds& inner) {
    return MinComponent(outer.extents - inner.extents - Abs(outer.center - inner.center)) >= 0;
}

bool Includes(const Fixture& fixture, int layer) {
    return fixture.body && fixture.body->filter.includeLayers >> layer & 1;
}

bool Excludes(const Fixture& fixture, int layer) {
    if (fixture.body && fixture.body->filter.queryOnly) return true;
    return (fixture.filter.excludeLayers | (fixture.body ? fixture.body->filter.excludeLayers : 0)) >> layer & 1;
}

/// Two kinematic bodies neither push nor stop each other, so only one that wants to be told of the other meets it.
bool HearsKinematic(const Body* a, const Body* b) {
    return a && b && (a->filter.kinematicContacts || b->filter.kinematicContacts);
}

bool JointKeepsApart(const Body* a, const Body* b) {
    return a && b && std::ranges::any_of(a->constraints, [&](const Constraint* constraint) {
               return !constraint->bodiesCollide && constraint->Other(*a) == b;
           });
}

}  // namespace

Broadphase::Broadphase(std::function<void(Contact&)> onLost) : _onLost(std::move(onLost)) {
    _layers.fill(~0u);
    Changed();
}

void Broadphase::Changed() { _version = lastVersion.fetch_add(1, std::memory_order_relaxed) + 1; }

void Broadphase::SetMeeting(LayerMatrix& layers, int a, int b, bool meet) {
    for (const auto& [row, bit] : {std::pair(&layers.at(a), b), std::pair(&layers.at(b), a)}) {
        *row = meet ? *row | 1u << bit : *row & ~(1u << bit);
    }
}

void Broadphase::SetLayers(const LayerMatrix& layers) {
    _layers = layers;
    for (Fixture* fixture : AllFixtures()) Refilter(*fixture);
}

std::vector<Fixture*> Broadphase::AllFixtures() const {
    std::vector<Fixture*> all;
    Overlap({{}, Vec3(MaxFloat)}, [&](Fixture& fixture) { all.push_back(&fixture); });
    std::ranges::sort(all, {}, &Fixture::id);
    return all;
}

Broadphase::Kind Broadphase::KindOf(const Fixture& fixture) {
    if (!fixture.body) return fixture.filter.trigger ? SceneryTrigger : SolidScenery;
    if (fixture.body->filter.queryOnly) return Aloof;
    const bool lively = fixture.filter.trigger || fixture.body->IsDynamic() || fixture.body->filter.kinematicContacts;
    return lively ? Lively : Mute;
}

void Broadphase::Insert(Fixture& fixture) {
    if (fixture.leaf) return;
    fixture.contacts.reserve(Fixture::ContactsInHand);
    fixture.leafBounds = fixture.bounds.Padded(fixture.body ? Padding : 0);
    fixture.leaf = TreeOf(fixture).Insert(fixture.leafBounds, &fixture, KindOf(fixture), LayerOf(fixture));
    Changed();
    LookForPartners(fixture);
}

void Broadphase::Remove(Fixture& fixture) {
    if (!fixture.leaf) return;
    TreeOf(fixture).Remove(std::exchange(fixture.leaf, nullptr));
    Changed();
    if (std::exchange(fixture.needsPairs, false)) std::erase(_looking, &fixture);
    while (!fixture.contacts.empty()) Destroy(*fixture.contacts.back());
}

void Broadphase::Cover(Fixture& fixture, const Bounds& bounds, Vec3 ahead) {
    if (!fixture.leaf) return;
    // No more room to spare round the bounds than allowed is none round them stretched ahead either, which then need
    // not be worked out: nearly every cover of a step is of a leaf that holds the bounds as they are.
    const bool muchTooLarge = MaxComponent(fixture.leafBounds.extents - bounds.extents) > 4 * Padding &&
                              MaxComponent(fixture.leafBounds.extents - Swept(bounds, ahead).extents) > 4 * Padding;
    if (Encloses(fixture.leafBounds, bounds) && !muchTooLarge) return;
    fixture.leafBounds = Swept(bounds, ahead).Padded(Padding);
    TreeOf(fixture).Move(fixture.leaf, fixture.leafBounds);
    Changed();
    LookForPartners(fixture);
}

void Broadphase::Refilter(Fixture& fixture) {
    if (!fixture.leaf) return;
    Changed();
    for (size_t i = fixture.contacts.size(); i-- > 0;) {
        Contact& contact = *fixture.contacts[i];
        const Fixture& other = contact.Other(fixture);
        const bool isTrigger = fixture.filter.trigger || other.filter.trigger;
        if (isTrigger != contact.isTrigger || !MayMeet(fixture, other)) Destroy(contact);
    }
    if (BoundsTree::KindsOf(fixture.leaf) != KindOf(fixture)) TreeOf(fixture).SetKinds(fixture.leaf, KindOf(fixture));
    if (BoundsTree::LayersOf(fixture.leaf) != LayerOf(fixture))
        TreeOf(fixture).SetLayers(fixture.leaf, LayerOf(fixture));
    LookForPartners(fixture);
}

void Broadphase::LookForPartners(Fixture& fixture) {
    if (!std::exchange(fixture.needsPairs, true)) _looking.push_back(&fixture);
}

void Broadphase::Balance() {
    _scenery.Balance();
    _movable.Balance();
}

void Broadphase::FindNewContacts() {
    // Whom each kind can meet (see `MayMeet`): two solids meet only when one of them can be pushed, or both have
    // bodies and one of them hears the other; a trigger meets anything with a body.
    constexpr auto Meets = [](BoundsTree::Kinds kind) -> BoundsTree::Kinds {
        switch (kind) {
            case SolidScenery: return Lively;
            case SceneryTrigger: return Lively | Mute;
            case Mute: return SceneryTrigger | Lively;
            case Aloof: return 0;
            default: return SolidScenery | SceneryTrigger | Lively | Mute;
        }
    };
    Balance();
    for (Fixture* fixture : _looking) {
        const auto pair = [this, fixture](void* item) { Pair(*fixture, *static_cast<Fixture*>(item)); };
        const BoundsTree::Kinds met = Meets(BoundsTree::KindsOf(fixture->leaf));
        fixture->needsPairs = false;
        if (met == 0) continue;
        _movable.Overlap(fixture->leafBounds, pair, met & (Lively | Mute));
        if (fixture->body) _scenery.Overlap(fixture->leafBounds, pair, met & (SolidScenery | SceneryTrigger));
    }
    _looking.clear();
}

void Broadphase::Pair(Fixture& a, Fixture& b) {
    if (!MayMeet(a, b)) return;
    const uint64_t key = KeyOf(a, b);
    if (_contacts.contains(key)) return;
    if (_spareContacts.empty()) MakeSpareContacts();
    Contacts::node_type node = std::move(_spareContacts.back());
    _spareContacts.pop_back();
    node.key() = key;
    Contact& contact = _contacts.insert(std::move(node)).position->second;
    // The search is most exact about the first fixture, so that is the smaller.
    const bool aIsFirst = b.geometry.isTriangles || (!a.geometry.isTriangles && LengthSquared(a.bounds.extents) <=
                                                                                    LengthSquared(b.bounds.extents));
    contact.first = aIsFirst ? &a : &b;
    contact.second = aIsFirst ? &b : &a;
    contact.isTrigger = a.filter.trigger || b.filter.trigger;
    a.contacts.push_back(&contact);
    b.contacts.push_back(&contact);
}

// More things touch at once as the evening goes on, a few more at a time: when no contact is left over, half again as
// many as touch now are made at once, so that new memory is taken only each time that many more touch.
void Broadphase::MakeSpareContacts() {
    const size_t count = std::max<size_t>(1, _contacts.size() / 2);
    // Room for every contact there is to be spare at once, as they are when all things part.
    _contacts.reserve(_contacts.size() + count);
    _spareContacts.reserve(_contacts.size() + count);
    Contacts making;
    for (size_t i = 0; i < count; ++i) {
        Contact& contact = making.try_emplace(0).first->second;
        // As many as two solids' faces usually meet at: touching again needs no more.
        contact.points.reserve(Manifold::MaxPoints);
        _spareContacts.push_back(making.extract(making.begin()));
    }
}

void Broadphase::Destroy(Contact& contact) {
    _onLost(contact);
    for (Fixture* fixture : {contact.first, contact.second}) {
        *std::find(fixture->contacts.rbegin(), fixture->contacts.rend(), &contact) = fixture->contacts.back();
        fixture->contacts.pop_back();
    }
    Contacts::node_type node = _contacts.extract(KeyOf(*contact.first, *contact.second));
    // Kept for the next two that come near each other, with the room that its points had.
    std::vector<Contact::Point> points = std::move(node.mapped().points);
    points.clear();
    node.mapped() = {};
    node.mapped().points = std::move(points);
    _spareContacts.push_back(std::move(node));
}

bool Broadphase::LayersAllow(const Fixture& a, const Fixture& b) const {
    const int layerA = a.filter.layer, layerB = b.filter.layer;
    const bool layersMeet = _layers[layerA] >> layerB & 1 || Includes(a, layerB) || Includes(b, layerA);
    return layersMeet && !Excludes(a, layerB) && !Excludes(b, layerA) && !std::ranges::binary_search(a.ignored, b.id);
}

bool Broadphase::MayMeet(const Fixture& a, const Fixture& b) const {
    const bool matters = a.filter.trigger || b.filter.trigger || IsDynamic(a.body) || IsDynamic(b.body) ||
                         HearsKinematic(a.body, b.body);
    return matters && !(a.geometry.isTriangles && b.geometry.isTriangles) && FiltersAllow(a, b) &&
           !JointKeepsApart(a.body, b.body);
}

void Broadphase::Overlap(const Bounds& bounds, const std::function<void(Fixture&)>& visit, uint32_t layers) const {
    const auto visitItem = [&](void* item) { visit(*static_cast<Fixture*>(item)); };
    _scenery.Overlap(bounds, visitItem, BoundsTree::AllKinds, layers);
    _movable.Overlap(bounds, visitItem, BoundsTree::AllKinds, layers);
}

void Broadphase::Overlap(const Bounds& bounds, const BoundsTree::Segment& near,
                         const std::function<void(Fixture&)>& visit, uint32_t layers) const {
    const auto visitItem = [&](void* item) { visit(*static_cast<Fixture*>(item)); };
    _scenery.Overlap(bounds, near, visitItem, BoundsTree::AllKinds, layers);
    _movable.Overlap(bounds, near, visitItem, BoundsTree::AllKinds, layers);
}

void Broadphase::OverlapWithBoxes(const Bounds& bounds, const std::function<void(Fixture&, Vec3, Vec3)>& visit,
                                  uint32_t layers) const {
    const auto visitItem = [&](void* item, Vec3 low, Vec3 high) { visit(*static_cast<Fixture*>(item), low, high); };
    _scenery.OverlapWithBoxes(bounds, visitItem, BoundsTree::AllKinds, layers);
    _movable.OverlapWithBoxes(bounds, visitItem, BoundsTree::AllKinds, layers);
}

void Broadphase::Sweep(const Bounds& bounds, Vec3 motion, const std::function<float(Fixture&)>& visit,
                       uint32_t layers) const {
    const auto visitItem = [&](void* item) { return visit(*static_cast<Fixture*>(item)); };
    _scenery.Sweep(bounds, motion, visitItem, layers);
    _movable.Sweep(bounds, motion, visitItem, layers);
}

}  // namespace engine::physics
