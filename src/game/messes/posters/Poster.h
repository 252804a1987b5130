#pragma once

#include "engine/physics/Query.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/hints/IHintableTarget.h"
#include "game/messes/cycle/Mess.h"
#include "game/player/damage/IGunAffectable.h"

namespace fernwick {

class IAudioService;
class ObjectPooler;
class ParticlesPool;
class PersistentUpdateService;
class Pickup;

/// A paper poster of a few hinged strips, nailed to a wall. Taking hold of it pulls the nail and tears it down; it
/// then hangs limp from the hand, and let go close to a wall it is nailed up there again. Let go anywhere else, it
/// falls. Harpooned or burnt up, it comes down too.
class DissolvePickupFireAffectable;

class Poster final : public Mess, public IHintableTarget, public IGunAffectable {
public:
    static void Describe(Schema<Poster>& schema);

    bool IsConnected() const { return _isConnected; }
    bool IsReseted() const { return _isReseted; }
    void SetIsReseted(bool reseted) { _isReseted = reseted; }
    /// Any of its strips in a hand.
    bool IsGrabbed() const;
    bool IsCleared() const override { return !_isConnected && !IsGrabbed(); }
    const std::vector<Ref<Pickup>>& Pickups() const { return _pickups; }
    /// While it is held, whether letting go now would nail it up.
    bool HasConnectTarget() const { return _connectToHit.has_value(); }

    /// Back up where it hung at the start, whole.
    void ResetState();
    /// The two markers that show, while it is carried, where it would be nailed and by which corner.
    void InitializeFx(Ref<SceneObject> pickupFx, Ref<SceneObject> targetFx);
    void UpdateTargetFxState(bool shown);
    /// The strips that passed through everything while it was carried collide again, and may be taken again.
    void RestoreChildSegments();

    void GunAffect(IGun& gun, const RaycastHit& hit, float force, Vec3 direction) override;

    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return _hintPointOffset + _hintOffset; }
    IncomeType GetIncomeType() const override { return IncomeType::PosterRemove; }

    Event<Poster&> OnDisconnect;  ///< Torn down, burnt or shot down: once each time, whether it was up or not.
    Event<Poster&> OnConnect;
    Event<Poster&> OnGrab;
    Event<Poster&> OnUngrab;

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnInitialize() override { _isReseted = false; }
    void OnReset() override { ResetState(); }

    /// Burnt up: down, paid for, and nothing there any more to meet.
    void OnBurnt();
    void OnPickupGrabbed();
    void OnPickupUngrabbed();
    void Unconnect();
    void TryToConnectToHit();
    size_t IndexOf(const Pickup& strip) const;
    /// Where the poster's root goes, nailed by that strip to the surface that it found.
    Pose LaidOutAt(const RaycastHit& hit, const Pickup& strip, size_t index) const;
    /// Whether the whole poster, nailed there, would lie flat on one wall.
    bool FitsFlatAt(const RaycastHit& hit, const Pickup& strip) const;
    /// Brings every strip back below the poster and lays them out as they were at the start, around `root`.
    void LayOut(const Pose& root);
    /// Every strip still, for as long as it hangs on a wall; or free to fall and swing.
    void SetPinned(bool pinned);
    /// While carried, the strips that the hand does not hold pass through everything.
    void CarryChildSegments();
    void StartStepping();
    void UpdateStep(float deltaTime);
    void SearchSurface();

    // Settings
    float _connectRadius = 0.1f;
    LayerMask _connectLayer;
    std::vector<Ref<Pickup>> _connectablePickups;
    Asset<Sound> _connectSound;
    Asset<Sound> _unConnectSound;
    Ref<SceneObject> _connectNail;
    Ref<SceneObject> _connectNailFrom;
    Ref<SceneObject> _connectNailTo;
    Ref<SceneObject> _hintPoint;
    Ref<SceneObject> _fxPoint;
    Vec3 _hintOffset{0, 0.3f, 0};
    std::vector<Ref<Pickup>> _pickups;
    float _connectDetectDuration = 0.1f;
    float _connectDuration = 0.5f;

    Ref<IAudioService> _audioManager;
    Ref<ObjectPooler> _objectPooler;
    Ref<PersistentUpdateService> _persistentUpdateService;

    bool _isConnected = true;
    std::optional<RaycastHit> _connectToHit;
    Ref<Pickup> _connectPickup;
    float _currentConnectDetectTime = 0;
    float _currentConnectTime = 0;
    Pose _startRootPose;
    std::vector<Pose> _startPoses;  ///< Of each strip, below the poster.
    bool _isReseted = false;
    bool _isHeld = false;
    bool _isCarried = false;
    Vec3 _hintPointOffset;
    Ref<SceneObject> _aimTargetFx;
    Ref<SceneObject> _aimPickupFx;
    Ref<ParticlesPool> _connectFxPool;
    Ref<DissolvePickupFireAffectable> _dissolvePickupFireAffectable;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
