#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/services/Container.h"
#include "game/core/Game.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace fernwick {

class HammerAdapter;
class PersistentUpdateService;

/// The plumber's hammer: a blow of its head clangs and strikes sparks where it lands, whether it is swung in the hand
/// or thrown.
class ToiletHammer final : public Component, public IActivationHandler, public ICollisionListener {
public:
    static void Describe(Schema<ToiletHammer>& schema);

    static constexpr float HitDelay = 0.1f;  ///< Least seconds between two clangs.

    /// A clang and sparks at `point`, facing out along `normal`, unless one has just been.
    void Hit(Vec3 point, Vec3 normal);

    void OnActivateObject() override;
    void OnDeactivateObject() override;

private:
    void Inject(Container& services) override;
    void Start() override { OnActivateObject(); }
    void OnEnable() override;
    void UpdateStep(float deltaTime);
    void OnCollisionEnter(const Collision& collision) override;

    std::vector<Ref<Collider>> _hitColliders;
    float _hitFxDetectForce = 1;
    Ref<ParticleSystem> _hitFx;
    Asset<Sound> _hitSound;
    Ref<HammerAdapter> _adapter;  ///< Optional: the blows of the hand that swings it.

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _updates;
    float _currentHitDelay = 0;
    bool _isRegistered = false;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
