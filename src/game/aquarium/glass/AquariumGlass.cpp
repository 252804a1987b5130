/*
 * Answers gun hits with crack effects from a pool fetched in Start: one for a pistol, five for a
 * shotgun, none for other guns.
 */
#include "game/aquarium/glass/AquariumGlass.h"

#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/weapons/guns/Shotgun.h"

namespace fernwick {

void AquariumGlass::Describe(Schema<AquariumGlass>& schema) { schema.NoSettings(); }

void AquariumGlass::Inject(Container& services) { services.Fill(_objectPooler); }

void AquariumGlass::Start() {
    _hitFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::BulletGlassDecalFx);
}

// The crack lies in the glass, facing into it.
SceneObject& AquariumGlass::Crack(Vec3 position, Vec3 normal) {
    return _hitFxPool->PlayAt(position, FromToRotation(Vector::Forward, -normal)).Owner();
}

void AquariumGlass::GunAffect(IGun& gun, const RaycastHit& hit, float, Vec3) {
    // A hit that comes before Start has fetched the pool leaves no crack.
    if (!_hitFxPool) return;
    switch (gun.GetGunType()) {
        case GunType::Pistol: Crack(hit.point, hit.normal); break;
        case GunType::Shotgun: {
            const Ref<Shotgun> shotgun = gun.GunObject().GetComponent<Shotgun>();
            if (!shotgun) break;
            const SceneObject& first = Crack(hit.point, hit.normal);
            const Vec3 origin = first.Position();
            const Vec3 normal = hit.normal;
            // The rest spread about the first in the plane of the glass.
            std::array<Vec3, ShotgunCracks - 1> spread;
            // All four places are worked out from the first crack before another is played, so
            // later cracks cannot shift them.
            for (Vec3& at : spread) {
                // With a damage radius of 0.5, a disc point of (0.6, -0.2) becomes (0.3, -0.1)
                // across the glass; the zero depth keeps it in the plane.
                const Vec2 disc = Random::InsideUnitCircle() * shotgun->DamageRadius();
                at = origin + first.TransformVector({disc.x, disc.y, 0});
            }
            for (const Vec3& at : spread) Crack(at, normal);
            break;
        }
        default: break;
    }
}

}  // namespace fernwick
