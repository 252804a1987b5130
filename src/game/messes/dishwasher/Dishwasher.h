/*
 * Declares a basket that knows which pickups are inside it, and the machine that washes them. The
 * machine listens to the basket's events while it is enabled, and copies the basket's list into
 * its own records when the water is up. From then until the water is turned down it works from
 * those records alone, so pickups that enter or leave meanwhile don't change what is washed.
 */
#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/services/Container.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/UpdateHandle.h"
#include "game/grab/hints/IHintableTarget.h"
#include "game/spatial/effects/DynamicFx.h"

namespace engine {
class Material;
class MeshRenderer;
class RigidBody;
class ArticulationBody;
class Text;
}  // namespace engine

namespace fernwick {

class DistanceCheckArea;
class HandsGrabber;
class IWashableObject;
class PersistentUpdateService;
class Pickup;

/// The dishwasher's basket: the pickups whose colliders are in it.
class DishWasherContainer final : public Component, public ITriggerListener {
public:
    static void Describe(Schema<DishWasherContainer>& schema) { schema.NoSettings(); }

    // Raised once for a pickup, at its first collider, when Pickups() already holds it.
    Event<Pickup&> OnPickupEntered;
    Event<Pickup&> OnPickupExited;

    const std::vector<Ref<Pickup>>& Pickups() const { return _pickups; }
    bool IsSomethingDetected() const { return !_pickups.empty(); }

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    std::vector<Ref<Pickup>> _pickups;
    /// How many of each pickup's colliders are in, since a pickup leaves only with the last of them.
    std::map<Ref<Pickup>, int> _colliders;
};

/// Washes what is put in its basket: its button shuts the glass, runs the water for its time, counting down, and
/// keeps the hand off what is inside meanwhile. Pressed again while it washes, the water runs harder for a moment.
class Dishwasher final : public Component, public IHintableTarget {
public:
    static void Describe(Schema<Dishwasher>& schema);

    void OnButtonPress();
    void Launch();

    // True from the start of the cycle until the glass is back; IsExecuting is true only for the
    // part in between, when the contents are locked and washed.
    bool IsLaunched() const { return _isLaunched; }
    bool IsExecuting() const { return _isExecuting; }
    const Ref<DishWasherContainer>& GetDishWasherContainer() const { return _dishWasherContainer; }
    const Ref<DistanceCheckArea>& WashArea() const { return _washArea; }

    SceneObject& Transform() const override { return Owner(); }
    Vec3 HintOffset() const override { return _hintPosition + _hintOffset; }
    IncomeType GetIncomeType() const override { return IncomeType::DirtyPlate; }

private:
    // What the machine remembers of one locked pickup: the two flags to give back, and the
    // washable part if it still had dirt when it was locked.
    struct WashPickup {
        Ref<Pickup> pickup;
        Ref<IWashableObject> washableObject;
        bool isAttractable = false;
        bool isGrabbable = false;
        bool isWashable = false;
        void Free() const;
    };

    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateStep(float deltaTime);
    void OnPickupEntered(Pickup& pickup);
    void OnPickupExited(Pickup& pickup);
    Routine WashCycle();
    Routine Countdown(int seconds);
    Routine Indicator(float duration);
    void SetWaterRate(float rate);
    void ShowWater(bool shown);
    void LockItems();
    void UnlockItems();
    void SetFlow(float flow);

    Ref<SceneObject> _glass;
    Ref<SceneObject> _glassHidePoint;
    Ref<SceneObject> _glassShowPoint;
    float _glassShowDuration = 0;
    float _glassHideDuration = 0;
    // Seconds from the water coming on to its being turned down, the rise included, so it should
    // be longer than _waterFxShowDuration.
    float _executeDuration = 1;
    std::vector<DynamicFx> _waterFx;
    float _waterFxShowDuration = 0.5f;
    // The strength that the ramp reaches, and the least that UpdateStep allows while washing. It
    // must not be above 1, the upper bound of the same clamp.
    float _defaultLaunchStrength = 0.65f;
    // How much the target strength loses in a second after a press.
    float _slowdownTargetStrength = 5;
    // Washing added in a second at full strength; the current strength scales it down.
    float _washSpeed = 0.5f;
    Ref<DishWasherContainer> _dishWasherContainer;
    Ref<DistanceCheckArea> _washArea;
    Vec3 _hintOffset{0, 0.3f, 0};
    Ref<Text> _timerTMP;
    Ref<Text> _timerIndicatorTMP;
    float _indicatorUpdateInterval = 0.6f;
    std::vector<Ref<MeshRenderer>> _glassWaterSideRenderers;
    Asset<Sound> _loopSound;

    Ref<IAudioService> _audioManager;
    Ref<HandsGrabber> _handsGrabber;
    Ref<PersistentUpdateService> _updates;
    // Null when no side renderer is set, so it has to be checked before use.
    Asset<Material> _glassWaterSideMaterial;
    bool _isLaunched = false;
    bool _isExecuting = false;
    // Written by the tweens of WashCycle while the water rises and falls, and by UpdateStep in
    // between.
    float _currentLaunchStrength = 0;
    // Set to the default strength in each cycle before UpdateStep first reads it.
    float _targetLaunchStrength = 1;
    // Filled by LockItems and emptied by UnlockItems.
    std::vector<WashPickup> _washablePickups;
    PlayingSound _playingSound;
    Vec3 _hintPosition;
    UpdateHandle _updateHandle{this};
    RoutineHandle _cycle;
    RoutineHandle _countdown;
    RoutineHandle _indicator;
};

}  // namespace fernwick
