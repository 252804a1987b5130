#pragma once

#include "game/core/Game.h"

namespace engine {
class Collider;
}

namespace fernwick {

enum class ColliderType { Box, Capsule, Sphere };

/// For authoring: trades the scale of a stand-in object against the size of the collider on it.
class ScaleToColliderSize final : public Component {
public:
    static void Describe(Schema<ScaleToColliderSize>& schema);

    /// Moves the object's scale into the collider, and `ExecuteBack` out again.
    void Execute();
    void ExecuteBack();
    /// Gives the parent a collider like this one, in the same place.
    void CopyToParent();
    void MultiplySize(float multiplier);

private:
    /// Logs an error when there is none of the chosen type.
    Ref<Collider> FindCollider() const;

    ColliderType _colliderType = ColliderType::Box;
};

}  // namespace fernwick
