#pragma once

#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Query.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/simulation/Slab.h"

namespace engine {

namespace physics {
struct Fixture;
struct Geometry;
}  // namespace physics

/// The shape of a thing, for contacts, triggers and queries. It belongs to the nearest body on its object or above;
/// without one it is scenery. It takes its layer and its scale from its object.
class Collider : public PhysicsComponent, private TransformWatcher {
public:
    static void Describe(Schema<Collider>& schema);
    ~Collider() override;

    Ref<PhysicsBody> AttachedBody() const;
    Ref<RigidBody> AttachedRigidBody() const { return AttachedBody().As<RigidBody>(); }
    /// The object of its body, or else its own.
    SceneObject& BodyOrOwner() const;

    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center) { Change(_center, center, "centre"); }
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger) { Change(_isTrigger, trigger, "trigger"); }
    const Asset<PhysicsMaterial>& GetMaterial() const { return _material; }
    void SetMaterial(Asset<PhysicsMaterial> material) { Change(_material, material, "material"); }
    LayerMask ExcludeLayers() const { return _excludeLayers; }
    void SetExcludeLayers(LayerMask layers) { Change(_excludeLayers, layers, "mask"); }

    /// Holds until it is undone, however often either is switched off.
    void IgnoreCollision(Collider& other, bool ignore = true);
    bool Ignores(const Collider& other) const;
    /// Room to ignore this many more colliders, made ahead by one that ignores them only later, so that it then
    /// takes no new memory.
    void MakeRoomToIgnore(size_t count);

    // These work on a collider that is switched off too.
    Bounds WorldBounds() const;
    /// As they would be if the collider's object stood at this pose.
    Bounds WorldBoundsAt(const Pose& objectPose) const;
    /// The point itself when it lies inside.
    Vec3 ClosestPoint(Vec3 point) const;
    /// As it would be if the collider's object stood at this pose.
    Vec3 ClosestPoint(Vec3 point, const Pose& objectPose) const;
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity) const;
    /// What counts as scenery: colliders without a body, or those and the bodies that stand still, kinematic ones and
    /// those at rest, other than its own body and a character's.
    enum class Scenery { Bare, AndStandingBodies };
    /// Whether it would be inside scenery that it meets, were its object to stand at this pose: a held thing, which
    /// meets nothing while it is held, can ask where it would go.
    bool MeetsSceneryAt(const Pose& objectPose, Scenery scenery = Scenery::Bare) const;

protected:
    Collider();

    void Inject(Container&) override;
    void OnEnable() override;
    void OnDisable() override;
    void Sync() override;

    /// About its centre, at this world scale.
    virtual physics::Geometry GeometryAt(Vec3 scale) const = 0;
    /// A body of the collider's own, in place of an ancestor's.
    virtual physics::Body* OwnBody() { return nullptr; }
    const physics::Fixture& Simulated() const { return *_fixture; }

private:
    friend class PhysicsBody;

    void OnTransformChanged(TransformChange change) override;
    void OnLayerChanged() override { RequestSync(); }

    PhysicsBody* FindBody() const;
    void ForgetBody();
    physics::Geometry CurrentGeometry() const;
    Pose PoseInBody(const PhysicsBody& body) const;
    /// A stand-in for questions about the shape, right even while the collider is not simulated.
    physics::Fixture PlacedAt(const Pose& objectPose) const;

    Vec3 _center;                      ///< In its object's space.
    bool _isTrigger = false;           ///< Reports what is inside it, and stops nothing.
    Asset<PhysicsMaterial> _material;  ///< A name from config/physics, or settings in place.
    LayerMask _excludeLayers;          ///< Never met.

    physics::Slab<physics::Fixture>::Ptr _fixture;
    Ref<PhysicsBody> _body;
    bool _bodyKnown = false;
};

}  // namespace engine
