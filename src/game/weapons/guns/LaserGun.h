#pragma once

#include "game/weapons/guns/BeamGun.h"

namespace fernwick {

/// The laser: a red beam that burns what it is held on, and bounces once off a surface that reflects it, such as the
/// aquarium's glass, to burn what lies the other way.
class LaserGun final : public BeamGun {
public:
    static void Describe(Schema<LaserGun>& schema);

    GunType GetGunType() const override { return GunType::LaserGun; }

    /// Where the beam bounced in the last step, if it did.
    bool IsReflecting() const { return BeamPoints().size() == 3; }

private:
    void CastBeam() override;
    void StopEffects() override;
    void DetectHit(const RaycastHit& hit, Vec3 direction);

    Ref<ParticleSystem> _hitReflectVFX;
    float _maxRayDistance = 30;  ///< Metres, the bounce included.
};

}  // namespace fernwick
