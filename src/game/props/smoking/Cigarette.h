#pragma once

#include "engine/scene/tweens/Tween.h"
#include "game/core/Game.h"
#include "game/core/sound/IPlayingSound.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/props/fire/IFireAffectable.h"
#include "game/props/fire/IFireProvider.h"
#include "game/spatial/effects/DynamicFx.h"

namespace engine {
class CapsuleCollider;
class Material;
class MeshRenderer;
class ParticleSystem;
class RigidBody;
}  // namespace engine

namespace fernwick {

class IAudioService;
class ObjectActivityController;
class PersistentUpdateService;
class Pickup;
class SocketBase;
class Socketable;

/// A cigarette that burns down once lit: the paper shortens, the glowing end creeps towards the filter and the
/// collider shrinks with what is left. In a mouth it is drawn on in a steady rhythm, glowing brighter and burning
/// faster with each puff. Lit, it is a flame for whatever a fire area watches; a flame lights it.
class Cigarette final : public Component, public IFireProvider, public IFireAffectable {
public:
    static void Describe(Schema<Cigarette>& schema);

    /// After each puff, with the seconds of burning that it took.
    Event<Cigarette&, float> OnAfterPuff;
    /// It has burnt to the filter.
    Event<float> OnSmoked;

    void FireUp();
    void FireAffect(float fireStrength) override;
    bool IsFireActive() const override { return _inProgress; }
    /// Back to a fresh, unlit one, as a pool hands it out.
    void ResetState();

    bool IsPuffing() const { return _isPuffing; }
    void SetIsPuffing(bool puffing);
    void TryPlaySmokeSound();
    void TryStopSmokeSound();

    /// Puts it between the lips, or takes it out: the puffs follow from that.
    void EnterMouth();
    void LeaveMouth();

    float Strength() const { return _strength; }
    bool InProgress() const { return _inProgress; }
    bool IsSmoked() const { return _isSmoked; }
    float Progress() const { return _progress; }
    Ref<RigidBody> Rigidbody() const { return _rigidbody; }
    Ref<ObjectActivityController> GetObjectActivityController() const { return _objectActivityController; }
    Ref<Socketable> GetSocketable() const { return _socketable; }
    Ref<Pickup> GetPickup() const { return _pickup; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnAttach(SocketBase&);
    void OnUnattach(SocketBase&);
    void UpdateStep(float deltaTime);
    void BurnOut();
    float TabakFraction(float progress) const;
    void PlaceBurntEnd(Vec3 ashPoint);
    Routine DelayedPuffing();

    Ref<Socketable> _socketable;
    Ref<CapsuleCollider> _collider;
    Ref<SceneObject> _filterBeginPoint;  ///< The fixed end of the collider.
    Ref<SceneObject> _beginPoint;        ///< Where the burning end starts: the tip.
    Ref<SceneObject> _endPoint;          ///< Where it stops, by the filter.
    Ref<SceneObject> _tabakTransform;    ///< The glowing end, which creeps from the tip to the filter.
    float _tabakMoveOffset = 0;          ///< Share of the burn before the glowing end starts to move.
    Ref<MeshRenderer> _tabakRenderer;
    Ref<MeshRenderer> _paperMesh;
    float _duration = 10;  ///< Seconds to burn down without puffing.
    Color _smokePuffTabakColor = Color::FromRgb(0xff7a1a);
    DynamicFx _smokeFx;
    DynamicFx _smokeAshFx;
    Ref<ParticleSystem> _puffFireFx;  ///< The ember, which grows with each puff.
    bool _fireUpOnStart = false;
    float _minSmokePuffValue = 0.3f;    ///< The glow never falls below this while it burns.
    float _puffProgressMultiplier = 2;  ///< Burns this much faster while drawn on.
    float _puffDuration = 1;            ///< Seconds a puff lasts.
    float _puffInterval = 1;            ///< Seconds between puffs.
    float _smokePuffIncreaseSpeed = 5;  ///< Change of the glow per second.
    float _strength = 2;
    Asset<Sound> _smokeSound;  ///< While a puff is drawn.

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;

    Ref<Pickup> _pickup;
    Ref<RigidBody> _rigidbody;
    Ref<ObjectActivityController> _objectActivityController;
    Asset<Material> _material;
    Asset<Material> _tabakMaterial;
    Vec3 _filterBeginPosition;
    Vec3 _beginPosition;
    Vec3 _endPosition;
    Vec3 _startPuffFireFxScale = Vector::One;
    float _progress = 0;
    float _smokePuffValue = 0;
    float _puffTime = 0;
    bool _isPuffing = false;
    bool _inMouth = false;
    bool _inProgress = false;
    bool _isSmoked = false;
    RoutineHandle _puffCor;
    Tween _scaleTweener;
    Tween _fadeTweener;
    Color _fadeFromGlow;  ///< The ember's glow and the paper's puff as the fade began.
    float _fadeFromPuff = 0;
    PlayingSound _smokeAudioSource;
    bool _isPlayingSmokeSound = false;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
