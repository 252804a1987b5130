#pragma once

#include <array>

#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/render/material/Material.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/sound/Sound.h"
#include "game/player/damage/IGun.h"
#include "game/player/damage/IGunAffectable.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class Breakable;
class BreakOnCollision;
class DynamicActivationZoneLogic;
class ObjectActivityController;

/// The ball over the dance floor. It hangs on its joint and cannot break while it does; a hard knock or a shot tears
/// it loose, and it drops with a clang and its sparkle out. It can break on its own fall from a moment later, and
/// then bursts into a spray of glints and strikes whatever stands right by it, as a blast does.
class DiscoSphere final : public Component, public ICollisionListener, public IGunAffectable, public IGun {
public:
    static void Describe(Schema<DiscoSphere>& schema);

    /// Raised as the ball tears loose, for what goes dark with it.
    Event<> OnDisconnect;

    bool IsConnected() const { return isConnected; }

    void OnCollisionEnter(const Collision& collision) override;
    void GunAffect(IGun& gun, const RaycastHit& hit, float force, Vec3 direction) override;

    SceneObject& GunObject() const override { return Owner(); }
    GunType GetGunType() const override { return GunType::Grenade; }
    float Damage() const override { return 100; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Disconnect();
    Routine DelayedDisconnect();
    Routine AllowBreaking();
    void OnBreak(Breakable& breakable);
    void Blast();

    float unConnectForce = 3;  ///< Newton seconds of a knock that the hanging ball still holds on through.
    Ref<FixedJoint> fixedJoint;
    Asset<Sound> unconnectSound;
    Ref<engine::ParticleSystem> destroyFx;
    Asset<Material> discoMaterial;  ///< Its own, whose sparkle this turns off.
    float _explodeActorsForce = 0;  ///< The force that the burst strikes with.
    float _explodeRange = 1;        ///< Metres round the ball that the burst reaches.
    LayerMask actorsMask;

    Ref<IAudioService> _audioManager;
    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;

    std::array<Ref<Collider>, 20> overlapColliders;
    Ref<RigidBody> _rigidbody;
    Ref<BreakOnCollision> breakOnCollision;
    Ref<Breakable> breakable;
    Ref<ObjectActivityController> _objectActivityController;
    bool isConnected = true;
    float fersnelOpacity = 0;
    RoutineHandle _disconnectCor;
    RoutineHandle _allowBreaking;
};

}  // namespace fernwick
