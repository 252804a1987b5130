#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/simulation/Probe.h"

namespace engine {

void Collider::Describe(Schema<Collider>& schema) {
    schema.ExecutionOrder(OrderOf(Role::Collider))
        .Field("center", &Collider::_center)
        .Field("isTrigger", &Collider::_isTrigger)
        .Field("material", &Collider::_material)
        .Field("excludeLayers", &Collider::_excludeLayers);
}

Collider::Collider() : PhysicsComponent(Role::Collider), _fixture(physics::Slab<physics::Fixture>::Make()) {
    _fixture->owner = this;
    _fixture->id = InstanceId();
}

Collider::~Collider() = default;

// A collider may be switched on long after it was loaded, as a guest's bones' are when he first falls, and it may wake
// only then, as a pooled chair's pieces do: what it fills then is made as it is loaded.
void Collider::Inject(Container&) {
    Owner().MakeRoomForWatcher();
    _fixture->contacts.reserve(physics::Fixture::ContactsInHand);
}

void Collider::OnEnable() {
    Owner().Watch(*this);
    ForgetBody();
}

void Collider::OnDisable() {
    Owner().Unwatch(*this);
    Simulation().Remove(*_fixture);
    _bodyKnown = false;
    // The exits go out now, while those who hear them can still look at this collider.
    GetSystem<PhysicsSystem>().DeliverReports();
}

void Collider::OnTransformChanged(TransformChange change) {
    if (change.reparented) return ForgetBody();
    const bool ridesOnBody =
        _bodyKnown && _body && (&_body->Owner() == &Owner() || GetSystem<PhysicsSystem>().IsWritingPoses());
    if (change.scaled || !ridesOnBody) RequestSync();
}

void Collider::ForgetBody() {
    _bodyKnown = false;
    RequestSync();
}

PhysicsBody* Collider::FindBody() const {
    for (const SceneObject* object = &Owner(); object; object = object->Parent()) {
        // On an active object, a body that is not in the world has been destroyed or is about to announce itself.
        const Ref<PhysicsBody> body = object->GetComponent<PhysicsBody>();
        if (body && (body->IsInWorld() || !IsActiveAndEnabled())) return body;
    }
    return nullptr;
}

Ref<PhysicsBody> Collider::AttachedBody() const { return _bodyKnown ? _body : Ref<PhysicsBody>(FindBody()); }

SceneObject& Collider::BodyOrOwner() const {
    const Ref<PhysicsBody> body = AttachedBody();
    return body ? body->Owner() : Owner();
}

void Collider::Sync() {
    if (!IsActiveAndEnabled()) return;
    physics::Body* body = OwnBody();
    if (!std::exchange(_bodyKnown, true)) _body = body ? nullptr : FindBody();

    Pose pose;
    if (_body) {
        body = &_body->Simulated();
        pose = PoseInBody(*_body);
    } else if (!body) {
        pose = Owner().WorldPose();
    }
    if (!Accept(Owner().WorldScale(), "scale") || !Accept(pose, "pose")) return;

    const physics::Geometry geometry = CurrentGeometry();
    _fixture->material = _material ? *_material : PhysicsMaterial();
    Simulation().SetFilter(*_fixture, {_isTrigger, Owner().Layer(), _excludeLayers.bits});
    Simulation().Place(*_fixture, body, pose * geometry.offset, geometry);
}

physics::Geometry Collider::CurrentGeometry() const {
    const Vec3 scale = Owner().WorldScale();
    physics::Geometry geometry = GeometryAt(scale);
    geometry.offset.position += _center * scale;
    return geometry;
}

Pose Collider::PoseInBody(const PhysicsBody& body) const {
    // From local poses, so that it comes out the same to the bit wherever the body is.
    Pose pose;
    for (const SceneObject* object = &Owner(); object != &body.Owner(); object = object->Parent()) {
        pose = object->LocalPose() * Pose{pose.position * object->LocalScale(), pose.rotation};
    }
    return {pose.position * body.Owner().WorldScale(), pose.rotation};
}

void Collider::IgnoreCollision(Collider& other, bool ignore) {
    Simulation().Ignore(*_fixture, *other._fixture, ignore);
}

bool Collider::Ignores(const Collider& other) const {
    return std::ranges::binary_search(_fixture->ignored, other._fixture->id);
}

void Collider::MakeRoomToIgnore(size_t count) { _fixture->ignored.reserve(_fixture->ignored.size() + count); }

physics::Fixture Collider::PlacedAt(const Pose& objectPose) const {
    physics::Fixture fixture{.owner = _fixture->owner, .id = _fixture->id, .geometry = CurrentGeometry()};
    fixture.local = objectPose * fixture.geometry.offset;
    fixture.Follow();
    return fixture;
}

Bounds Collider::WorldBounds() const { return WorldBoundsAt(Owner().WorldPose()); }

Bounds Collider::WorldBoundsAt(const Pose& objectPose) const { return PlacedAt(objectPose).bounds; }

Vec3 Collider::ClosestPoint(Vec3 point) const { return ClosestPoint(point, Owner().WorldPose()); }

Vec3 Collider::ClosestPoint(Vec3 point, const Pose& objectPose) const {
    if (!Accept(point, "point") || !Accept(objectPose, "pose")) return point;
    const physics::Fixture fixture = PlacedAt(objectPose);
    const float reach = Distance(point, fixture.bounds.center) + Length(fixture.bounds.extents);
    const physics::Separation separation = fixture.SeparationOf({physics::ConvexShape(), {point}}, reach);
    return separation.gap > 0 ? separation.onSecond : point;
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    return physics::Probe::Point(ray.origin).CastAgainst(PlacedAt(Owner().WorldPose()), ray.direction, maxDistance);
}

bool Collider::MeetsSceneryAt(const Pose& objectPose, Scenery scenery) const {
    if (_isTrigger || !Accept(objectPose, "pose")) return false;
    physics::Fixture placed = PlacedAt(objectPose);
    // As it would be simulated, whether it is switched on or not.
    placed.filter = {false, Owner().Layer(), _excludeLayers.bits};
    placed.ignored = _fixture->ignored;
    GetSystem<PhysicsSystem>().Sync();
    physics::Broadphase& world = Simulation().GetBroadphase();
    world.Balance();
    // One reference for the visit to hold, which the visit's function keeps without taking memory.
    struct Search {
        const physics::Broadphase& world;
        const physics::Fixture& placed;
        const physics::Body* own;
        bool standing;
        bool meets = false;
    } search{world, placed, _fixture->body, scenery == Scenery::AndStandingBodies};
    world.Overlap(placed.bounds, [&search](const physics::Fixture& wall) {
        const physics::Fixture& placed = search.placed;
        // A body that stands still, held so or at rest, stays where it is when something is let go inside it; the body
        // that carries a character has no owner.
        const physics::Body* body = wall.body;
        const bool scenery =
            !body || (search.standing && body != search.own && body->owner && (!body->IsDynamic() || !body->IsAwake()));
        search.meets =
            search.meets || (scenery && !wall.filter.trigger && search.world.LayersAllow(wall, placed) &&
                             wall.bounds.Intersects(placed.bounds) && wall.SeparationOf(placed.AsSolid()).gap < 0);
    });
    return search.meets;
}

}  // namespace engine
