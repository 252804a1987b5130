#pragma once

#include "game/core/Game.h"
#include "game/player/damage/IGunAffectable.h"
#include "game/player/damage/ILaserReflectable.h"

namespace fernwick {

class ObjectPooler;
class ParticlesPool;

/// The tank's glass front: a pistol shot cracks it, a shotgun blast cracks it in a spread of five about the first,
/// and a beam held on it bounces off.
class AquariumGlass final : public Component, public IGunAffectable, public ILaserReflectable {
public:
    static void Describe(Schema<AquariumGlass>& schema);

    static constexpr int ShotgunCracks = 5;

    void GunAffect(IGun& gun, const RaycastHit& hit, float force, Vec3 direction) override;

private:
    void Inject(Container& services) override;
    void Start() override;
    SceneObject& Crack(Vec3 position, Vec3 normal);

    Ref<ObjectPooler> _objectPooler;
    Ref<ParticlesPool> _hitFxPool;
};

}  // namespace fernwick
