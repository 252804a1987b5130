#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layers.h"

namespace engine {

class Collider;
class PhysicsBody;
class RigidBody;
class SceneObject;

enum class Triggers { Hit, Ignore };

/// What a query may find. A `LayerMask` alone will do for one.
struct QueryFilter {
    QueryFilter(LayerMask layers = LayerMask::Everything, Triggers triggers = Triggers::Hit)
        : layers(layers), triggers(triggers) {}

    LayerMask layers;
    Triggers triggers;
};

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;  ///< 0 for a sphere or capsule that starts inside; point and normal then lead the way out.
    int triangle = -1;   ///< These two are for a `MeshCollider` that is not convex.
    Vec2 textureCoord;

    /// The collider's body, if it has one; and that body's object, or else the collider's.
    Ref<PhysicsBody> GetBody() const;
    Ref<RigidBody> GetRigidBody() const;
    Ref<SceneObject> GetObject() const;
};

/// A cast in a batch: of a ray when the radius is 0, else of a sphere.
struct CastCommand {
    Ray ray;
    float maxDistance = Infinity;
    float radius = 0;
    QueryFilter filter;
};

struct OverlapSphereCommand {
    Vec3 center;
    float radius = 0;
    QueryFilter filter;
};

}  // namespace engine
