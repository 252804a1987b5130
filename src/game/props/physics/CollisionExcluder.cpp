/*
 * Builds two lists of colliders and has the physics ignore each pair across them. Start does the
 * pairing once, after filling the lists from the hierarchy if self-separation is on. The Detect
 * methods replace the ignore list and go no further, since only Start pairs that list with the own
 * colliders. Colliders that come later go through UpdateDynamicCollidersIgnore, which keeps a
 * third list and applies it at once.
 */
#include "game/props/physics/CollisionExcluder.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/renderers/Renderer.h"

namespace fernwick {
namespace {

// Size of the buffer for one overlap search, and so the most colliders that it can return.
constexpr int MaxDetected = 256;

}  // namespace

void CollisionExcluder::Describe(Schema<CollisionExcluder>& schema) {
    using Self = CollisionExcluder;
    schema.Field("collidersForIgnore", &Self::_collidersForIgnore)
        .Field("myColliders", &Self::_myColliders)
        .Field("isAutoSelfSeparation", &Self::_isAutoSelfSeparation)
        .Field("parentDepth", &Self::_parentDepth)
        .Method("DetectCollidersBoxColliders", &Self::DetectCollidersBoxColliders);
}

SceneObject& CollisionExcluder::GetParent() {
    SceneObject* parent = &Owner();
    // Stops early at the top of the hierarchy: a depth of 5 under two ancestors gives the upper
    // one, and a depth of 0 gives this object itself.
    for (int level = 0; level < _parentDepth && parent->Parent(); ++level) parent = parent->Parent();
    _parent = *parent;
    return *parent;
}

void CollisionExcluder::Start() {
    SceneObject& parent = GetParent();
    if (_isAutoSelfSeparation) {
        // Added to the own colliders set in the schema, not put in their place.
        for (const Ref<Collider>& own : GetComponents<Collider>()) _myColliders.push_back(own);
        for (const Ref<Collider>& other : parent.GetComponentsInChildren<Collider>(Inactive::Include)) {
            _collidersForIgnore.push_back(other);
        }
        // The parent's subtree holds the own colliders as well; left in, they would be paired with
        // themselves and one another.
        for (const Ref<Collider>& own : _myColliders) {
            const auto found = std::ranges::find(_collidersForIgnore, own);
            if (found != _collidersForIgnore.end()) _collidersForIgnore.erase(found);
        }
    }
    for (const Ref<Collider>& other : _collidersForIgnore) {
        for (const Ref<Collider>& own : _myColliders) {
            if (other && own) other->IgnoreCollision(*own);
        }
    }
}

void CollisionExcluder::UpdateDynamicCollidersIgnore(std::span<const Ref<Collider>> colliders, bool ignore) {
    for (const Ref<Collider>& collider : colliders) {
        // Empty references and colliders already known are not added, so repeated calls do not
        // lengthen the list.
        if (collider && std::ranges::find(_dynamicIgnoreColliders, collider) == _dynamicIgnoreColliders.end()) {
            _dynamicIgnoreColliders.push_back(collider);
        }
    }
    // Goes through the whole list, not just the colliders passed in: a call with an empty span and
    // false lets all those added earlier collide again.
    for (const Ref<Collider>& dynamic : _dynamicIgnoreColliders) {
        for (const Ref<Collider>& own : _myColliders) {
            if (dynamic && own) dynamic->IgnoreCollision(*own, ignore);
        }
    }
}

void CollisionExcluder::DetectColliders(std::string_view layerName, float sphereRadius) {
    const int layer = Layers::Index(layerName);
    if (sphereRadius < 0) {
        const Ref<Renderer> renderer = GetComponentInChildren<Renderer>();
        // Without a renderer the old list stays, whereas a negative layer index empties it in
        // FillFromOverlap.
        if (!renderer) return;
        const Vec3 size = renderer->WorldBounds().Size();
        // Averages full sizes, not half ones: bounds of 0.2, 0.4 and 0.6 give a radius of 0.4.
        sphereRadius = (size.x + size.y + size.z) / 3;
    }
    std::array<Ref<Collider>, MaxDetected> found;
    const int count =
        layer < 0 ? 0 : Physics::OverlapSphere(Owner().Position(), sphereRadius, found, {LayerMask::Of(layer)});
    FillFromOverlap(layer, found, count);
}

void CollisionExcluder::DetectCollidersBoxColliders(std::string layerName) {
    const int layer = Layers::Index(layerName);
    // Begins as a point at this object, so the box holds that position even when the colliders lie
    // to one side.
    Bounds box{Owner().Position(), Vec3()};
    for (const Ref<BoxCollider>& collider : GetComponentsInChildren<BoxCollider>(Inactive::Include)) {
        const Bounds bounds = collider->WorldBounds();
        box.Encapsulate(bounds.Min());
        box.Encapsulate(bounds.Max());
    }
    // The box is searched about this object, not about its own middle.
    const Vec3 half = box.extents;
    std::array<Ref<Collider>, MaxDetected> found;
    const int count =
        layer < 0 ? 0
                  : Physics::OverlapBox({Owner().Position(), Owner().Rotation()}, half, found, {LayerMask::Of(layer)});
    FillFromOverlap(layer, found, count);
}

void CollisionExcluder::FillFromOverlap(int layer, std::span<Ref<Collider>> found, int count) {
    _collidersForIgnore.clear();
    if (layer < 0) return;
    for (int i = 0; i < count; ++i) _collidersForIgnore.push_back(found[i]);
}

}  // namespace fernwick
