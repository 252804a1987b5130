#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"

namespace engine {
class FixedJoint;
class RigidBody;
}  // namespace engine

namespace fernwick {

class IAudioService;
class PersistentUpdateService;

/// The suction pistol's dart. Shot off, it sticks to the first surface that its probe meets while it still flies
/// fast, squishing its cup; one that has slowed down just lies where it fell.
class SuckPistollBullet final : public Component {
public:
    static void Describe(Schema<SuckPistollBullet>& schema);

    /// Lets go of the surface it stuck to.
    void UnConnect();

    bool CheckForConnection() const { return _checkForConnection; }
    void SetCheckForConnection(bool check) { _checkForConnection = check; }
    bool IsConnected() const { return _isConnected; }
    Ref<engine::RigidBody> Rigidbody() const { return _rigidbody; }
    std::span<const Ref<Collider>> Colliders() const { return _colliders; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Probe(float dt);
    void Squish();

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<IAudioService> _audioManager;
    Ref<SceneObject> _detectPoint;   ///< The probe runs from here along its forward.
    float _detectRadius = 0.05f;     ///< Metres: the probe's length.
    LayerMask _detectLayer;          ///< What it sticks to.
    Ref<SceneObject> _connectPoint;  ///< Carries the joint that holds it where it stuck.
    Ref<ParticleSystem> _plugFx;
    Asset<Sound> _plugSound;
    Ref<SceneObject> _moveablePoint;     ///< The suction cup.
    Ref<SceneObject> _hitMoveablePoint;  ///< The cup's squished pose.

    Ref<engine::RigidBody> _rigidbody;
    std::vector<Ref<Collider>> _colliders;
    bool _checkForConnection = false;
    UpdateHandle _fixedUpdateHandle{this};
    Ref<engine::FixedJoint> _connectJoint;
    bool _isConnected = false;
    Vec3 _startMoveablePosition;
    Pose _hitMoveablePose;
    Tween _squish;
};

}  // namespace fernwick
