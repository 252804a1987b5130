#pragma once

#include "game/core/enums/TypeKeys.h"
#include "game/core/sound/IAudioService.h"
#include "game/guests/idle/IdleStateBase.h"
#include "game/hud/hints/IStateHintable.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class ActorFoodCrumblePoint;
class ActorWorldPoints;
class AnimatorModule;
class BodyReferencesModule;
class FoodCrumbModule;
class HeadIKModule;
class ITutorialState;
class ObjectPooler;
class ParticlesPool;
class PickupHoldModule;
class PickupPoolingItem;

/// A food, and the point of the hand that holds it.
struct EatSetup {
    static void Describe(Schema<EatSetup>& schema);

    Ref<SceneObject> EatPoint;
    PickupTypes EatType;
};

/// A seated guest eating at the table for a while: it sits at ease and takes a bite in turn, and each bite is chewed
/// for two seconds, with a crumb thrown onto the table every second. The crumbs are marked for the player while the
/// meal lasts. Outside the tutorial only.
class ActorEaterSitState final : public IdleStateBase, public IStateHintable {
public:
    static void Describe(Schema<ActorEaterSitState>& schema);

    static constexpr float DEFAULT_HEAD_WEIGHT_DURING_STATE = 0.3f;
    static constexpr float ACTION_HEAD_WEIGHT = 0.1f;
    static constexpr float EAT_EARLY_SWITCH_OFFSET = 0.5f;  ///< Seconds cut off each bite's wait.
    static constexpr float ChewingDuration = 2;
    static constexpr float CrumbInterval = 1;  ///< Seconds between crumbs while chewing.

    ActorStates StateID() const override { return ActorStates::IdleEaterSit; }
    bool UseStepByStep() const override { return true; }
    bool CanEnter() const override;

    Ref<ActorFoodCrumblePoint> CurrentCrumblePoint() const { return _currentCrumblePoint; }
    bool IsChewing() const { return _chewing.IsRunning(); }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnInitializeState() override;
    void OnStartState() override;
    void OnUpdateState(float deltaTime) override;
    Routine StepByStep() override;
    void OnEndState() override;

    void OnAnimationEvent(const std::string& name);
    Routine ChewingRoutine(float duration);
    bool IsBudgetUsedUp() const { return _animationDuration <= 0; }

    Vec2 _animationDurationLimits{0, 0};  ///< Seconds of eating, drawn between the two at each start.
    std::vector<EatSetup> _eatSetups;
    Asset<Sound> _chewingSound;

    Ref<PickupHoldModule> _pickupHoldModule;
    Ref<AnimatorModule> _animatorModule;
    Ref<HeadIKModule> _headIKModule;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<FoodCrumbModule> _foodCrumbModule;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<ObjectPooler> _objectPooler;
    Ref<IAudioService> _audio;
    Ref<ITutorialState> _tutorial;

    float _animationDuration = 0;
    float _initialAnimationDuration = 0;
    const EatSetup* _currentEatSetup = nullptr;
    Ref<PickupPoolingItem> _food;
    Ref<ActorFoodCrumblePoint> _currentCrumblePoint;
    Ref<ParticlesPool> _crumbFxPool;
    Ref<ParticleSystem> _crumbFx;
    RoutineHandle _chewing;
    PlayingSound _chewingAudioSource;
    bool _isHintActive = false;
};

}  // namespace fernwick
