#pragma once

#include "engine/physics/Collision.h"
#include "game/core/Game.h"
#include "game/core/sound/Sound.h"

namespace fernwick {

class IAudioService;

/// A loose shotgun shell: fresh or spent to look at, it clinks the first time it lands on the floor.
class ShotgunShell final : public Component, public ICollisionListener {
public:
    static void Describe(Schema<ShotgunShell>& schema);

    Ref<RigidBody> Rigidbody() const { return _rigidbody; }
    bool IsUsed() const { return _isUsed; }
    /// Spent or fresh; it may clink again on its next landing.
    void ChangeUsedState(bool state);

    void OnCollisionEnter(const Collision& collision) override;

private:
    void Inject(Container& services) override;
    void Awake() override;

    Ref<SceneObject> _usedVisual;
    Ref<SceneObject> _unUsedVisual;
    Asset<Sound> _groundHitSound;
    LayerMask _groundLayerMask;
    bool _isUsed = false;

    Ref<IAudioService> _audioManager;
    Ref<RigidBody> _rigidbody;
    bool _hasPlayedGroundHit = false;
};

}  // namespace fernwick
