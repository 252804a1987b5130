#pragma once

#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/hints/IHintableTarget.h"
#include "game/painting/foam/FoamHittable.h"
#include "game/spatial/effects/DynamicFx.h"

namespace fernwick {

class FireAffectCreator;
class FireInteractArea;
class IFireProvider;
class ITutorialState;
class PersistentUpdateService;

/// A fire in a bin. Foam makes it shrink, and at a fifth of its size it goes out and counts as put out; left alone a
/// moment, it grows back. While it burns it sets fire to whatever comes into its flames, and a flame brought into the
/// bin, such as a lit cigarette, lights it again once it is out.
class TrashFire final : public FoamHittable, public IHintableTarget {
public:
    static void Describe(Schema<TrashFire>& schema);

    bool IsCleared() const { return _isCleared; }
    float Progress() const { return _progress; }
    std::span<DynamicFx> TrashFireFx() { return _trashFireFx; }

    void ProcessHit() override;
    /// Lights it, whatever it was doing; a fire that is out grows back from nothing.
    void ResetState();
    /// Puts it out.
    void Clear();

    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return _hintOffset; }
    IncomeType GetIncomeType() const override { return IncomeType::FireExtinguishe; }

    Event<> OnClear;           ///< Put out, and faded away.
    Event<> OnResetFireState;  ///< Lit again.
    Event<> OnUpdateProgress;  ///< Foam has made it smaller.

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateStep(float deltaTime);
    void OnFireEnteredFireArea(IFireProvider&);
    void UpdateRates(float factor);
    void UpdateProgres();
    void TryToPlayFireSound();
    void TryToPlayFireKillSound();
    void TryStopFireSound();
    void TryStopFireKillSound();

    std::vector<Ref<SceneObject>> _fxTransforms;  ///< The flames, scaled with the fire's size.
    DynamicFx _foamHitSmokeFx;                    ///< Steam, while foam hits it.
    DynamicFx _darkSmokeFx;
    std::vector<DynamicFx> _foamHitFx;
    std::vector<DynamicFx> _trashFireFx;  ///< Shown only while the player is in the room.
    float _clearThreshold = 0.2f;         ///< Out at this size or less.
    float _unusedDelay = 1;               ///< Seconds without foam before it grows back.
    float _progressSpeed = 1;             ///< Size lost each second of foam.
    float _reProgressSpeed = 1;           ///< Size regained each second when left alone.
    float _fxChangeSpeed = 2;             ///< How fast smoke turns to steam and back, each second.
    Ref<SceneObject> _fireTriggerObject;  ///< Foam finds it while it burns.
    Ref<SceneObject> _fireDetectPoint1;   ///< The two ends of the flames' reach.
    Ref<SceneObject> _fireDetectPoint2;
    float _detectRadius = 0.2f;  ///< Metres.
    bool _clearOnStart = false;
    Vec3 _hintOffset{0, 0.3f, 0};
    float _fireStrength = 5;
    Asset<Sound> _fireSound;
    Asset<Sound> _fireKillSound;
    Ref<FireInteractArea> _fireInteractArea;

    Ref<IAudioService> _audioManager;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<FireAffectCreator> _fireAffectCreator;
    Ref<ITutorialState> _tutorial;

    float _progress = 1;
    std::vector<Vec3> _defaultFxScales;
    bool _isCleared = false;
    float _currentUnusedTime = 0;
    float _targetDarkSmokeRate = 1;
    float _targetFoamSmokeRate = 0;
    float _currentDarkSmokeRate = -1;
    float _currentFoamSmokeRate = -1;
    bool _isFireFxActive = true;
    PlayingSound _fireAudio;
    PlayingSound _fireKillAudio;
    UpdateHandle _updateHandle{this};
};

/// Where a guest who smokes drops the butt that sets a bin alight.
class TrashFirePoint final : public Component {
public:
    static void Describe(Schema<TrashFirePoint>& schema);

    /// Lights the fire, outside the tutorial.
    void ActivateFire();
    const Ref<TrashFire>& Fire() const { return _trashFire; }

private:
    void Inject(Container& services) override;

    Ref<TrashFire> _trashFire;
    Ref<ITutorialState> _tutorial;
};

}  // namespace fernwick
