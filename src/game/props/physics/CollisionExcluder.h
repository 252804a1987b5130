#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/core/Game.h"

namespace fernwick {

/// Keeps jointed parts from rubbing on one another: each of its own colliders ignores each collider of the other
/// list. With self-separation on, its own are the colliders on its object and the others are the rest of what lies
/// below the ancestor `parentDepth` levels up.
class CollisionExcluder final : public Component {
public:
    static void Describe(Schema<CollisionExcluder>& schema);

    /// Adds the colliders to those that come and go, and sets whether every one of them meets the own colliders.
    void UpdateDynamicCollidersIgnore(std::span<const Ref<Collider>> colliders, bool ignore);
    /// The ancestor whose colliders self-separation ignores.
    SceneObject& GetParent();
    /// The colliders of the layer within the sphere round this object; a negative radius takes the mean size of the
    /// first renderer's bounds below it.
    void DetectColliders(std::string_view layerName, float sphereRadius);
    /// The colliders of the layer within the box round this object that holds every box collider below it.
    void DetectCollidersBoxColliders(std::string layerName);

    std::span<const Ref<Collider>> CollidersForIgnore() const { return _collidersForIgnore; }
    std::span<const Ref<Collider>> MyColliders() const { return _myColliders; }

private:
    void Start() override;
    void FillFromOverlap(int layer, std::span<Ref<Collider>> found, int count);

    std::vector<Ref<Collider>> _collidersForIgnore;
    std::vector<Ref<Collider>> _myColliders;
    bool _isAutoSelfSeparation = false;
    int _parentDepth = 0;  ///< Levels up from this object to the one whose colliders self-separation ignores.

    Ref<SceneObject> _parent;
    std::vector<Ref<Collider>> _dynamicIgnoreColliders;
};

}  // namespace fernwick
