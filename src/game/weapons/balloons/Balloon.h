#pragma once

#include "game/core/Game.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/player/damage/IGunAffectable.h"
#include "game/props/fire/IFireAffectable.h"

namespace engine {
class ArticulationBody;
class ConfigurableJoint;
class LineRenderer;
class PhysicsBody;
class RigidBody;
}  // namespace engine

namespace fernwick {

class BalloonConnectionResolver;
class DynamicActivationZoneLogic;
class IAudioService;
class IDisableObject;
class ObjectPooler;
class ParticlesPool;
class PersistentUpdateService;

/// A balloon on a rope. Tied to a body it pulls it upwards, and it can be tied to another balloon; it pops when shot,
/// burnt or blasted, and lets go of whatever is taken out of play.
class Balloon final : public Component, public IGunAffectable, public IFireAffectable {
public:
    static void Describe(Schema<Balloon>& schema);

    /// Raised when it pops.
    Event<> OnKilled;
    /// Raised when it lets go of what it held, popped or not.
    Event<> OnUnconnected;

    /// `mass` is the balloon's own while it holds the body, `connectLimit` the rope's length; `registered` balloons
    /// fly, and are known to the resolver.
    void ConnectTo(engine::RigidBody& body, float mass, float connectLimit, bool registered);
    void ConnectTo(engine::ArticulationBody& body, float mass, float connectLimit, bool registered);
    /// With `checkOther` the balloons tied to this one let go too, and fly off.
    void Unconnect(bool checkOther, bool canFlyAfter);
    void Kill();
    void FireAffect(float fireStrength) override;
    void GunAffect(IGun& gun, const RaycastHit& hit, float force, Vec3 direction) override;
    void UpdateLinearLimit(float connectLimit);
    void UpdateJointMotion(bool connected);

    Ref<engine::RigidBody> Rigidbody() const { return _rigidbody; }
    bool IsConnected() const { return _isConnected; }
    bool IsCanFly() const { return _isCanFly; }
    Ref<SceneObject> ConnectTarget() const { return _connectTarget; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void PhysicsStep(float dt);
    void Hold(engine::PhysicsBody& body, SceneObject& held, float mass, float connectLimit, bool registered);
    void LetGoOfBody();
    void OnHeldDisabled();

    float _upForce = 0;  ///< Metres a second squared upwards while it flies.
    Ref<engine::LineRenderer> _ropeRenderer;
    Ref<SceneObject> _killFxPoint;
    float _connectedDamperValue = 3;  ///< Spin damping of the body it holds.
    Asset<Sound> _popSound;

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<ObjectPooler> _objectPooler;
    Ref<BalloonConnectionResolver> _connectionResolver;
    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;
    Ref<IAudioService> _audioManager;

    Ref<engine::RigidBody> _rigidbody;
    Ref<engine::ConfigurableJoint> _configurableJoint;
    UpdateHandle _fixedUpdateHandle{this};
    bool _isConnected = false;
    Ref<SceneObject> _connectTarget;
    Ref<ParticlesPool> _killFxPool;
    Ref<engine::PhysicsBody> _heldBody;  ///< A rigid body, or the root of an articulation.
    bool _heldThroughPickup = false;     ///< Its damping is claimed from the pickup's arbiter.
    bool _isCanFly = false;
    Ref<IDisableObject> _disableObject;
    bool _isConnectedToArticulation = false;
    std::vector<Ref<Balloon>> _others;  ///< Kept between releases so as not to allocate.
};

}  // namespace fernwick
