#pragma once

#include "engine/physics/Query.h"
#include "engine/scene/services/Service.h"
#include "engine/scene/tweens/Tween.h"
#include "game/player/damage/HitParam.h"
#include "game/player/melee/MeleeAttackConfig.h"

namespace fernwick {

class PlayerCamera;

struct MeleeBlow {
    Ref<SceneObject> weapon;  ///< None for a fist. If it is an `IGun`, what reacts to guns reacts to the blow.
    float damage = 0;
    float impulsePower = 0;
    ImpactType impactType = ImpactType::ActorCollision;
    std::function<void(Vec3 point)> onHit;  ///< Not called for a miss.
};

/// Lands the player's blows on the first body in reach of the crosshair that can take one.
class MeleeAttackService final : public Service {
public:
    const MeleeAttackConfig& Config() const { return *_config; }
    float FistAttackDelay() const { return _config->FistAttackDelay; }

    /// Aims only when the swing is over, `hitDelay` real seconds from now. It replaces a blow that has not landed.
    void DelayedAttack(MeleeBlow blow, float hitDelay);
    void FistAttack();
    /// What the crosshair is on within arm's reach, whether or not it can take a blow.
    std::optional<RaycastHit> CastWithinReach() const;

private:
    void Inject(Container& services) override;
    void Dispose() override { _attackTween.Kill(); }
    void Hit(const MeleeBlow& blow);
    bool TryLand(const MeleeBlow& blow, const RaycastHit& hit) const;
    bool ApplyHit(const MeleeBlow& blow, const RaycastHit& hit) const;

    Ref<PlayerCamera> _playerCamera;
    Asset<MeleeAttackConfig> _config;

    std::array<RaycastHit, 20> _raycastResults;
    Tween _attackTween;
};

}  // namespace fernwick
