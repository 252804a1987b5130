#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/core/enums/ScriptableEnum.h"
#include "game/core/enums/TypeKeys.h"

namespace engine {
class Collider;
}

namespace fernwick {

class ActorFoodCrumblePoint;
class AnimatorModule;
class BodyReferencesModule;
class PickupPooling;

/// Throws the crumbs of a guest's meal from its mouth onto the table before it, one at a time, and keeps them in one
/// group for the player to vacuum up. The throw is worked out once a meal.
class FoodCrumbModule final : public ActorModule {
public:
    static void Describe(Schema<FoodCrumbModule>& schema);

    /// Metres per second along `launchDir` for a body thrown from `start` to come down on `target` under the world's
    /// gravity; 0 when there is no such speed, as for a target that is not below the line of the throw.
    static float CalculateLaunchSpeed(Vec3 start, Vec3 target, Vec3 launchDir);

    void InitializeModule() override;

    /// Where the crumbs land: before the guest, in its animated root's axes.
    Vec3 GetTargetPosition() const;
    /// Made on first use, below the guest; then woken and put where the crumbs land.
    ActorFoodCrumblePoint& GetOrCreateCrumblePoint();
    void CacheLaunchParams();
    /// One crumb, if the pool has one to give.
    void SpawnFoodCrumb();
    /// What the crumbs pass through, such as the food that is being eaten.
    void SetIgnoreColliders(std::span<const Ref<Collider>> colliders);
    void ClearIgnoreColliders();

private:
    void Inject(Container& services) override;

    TypeMask<PickupTypes> _foodCrumbType;
    Vec3 _targetOffset{0, 0.3f, 0.5f};
    float _launchAngle = 0;  ///< Degrees upwards from the straight line to the landing spot.

    Ref<PickupPooling> _pickupPooling;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<AnimatorModule> _animatorModule;

    Ref<ActorFoodCrumblePoint> _crumblePoint;
    Vec3 _cachedDirection;
    float _cachedSpeed = 0;
    std::vector<Ref<Collider>> _ignoreColliders;
    std::vector<Ref<Collider>> _spawnedCrumbColliders;
};

}  // namespace fernwick
