#pragma once

#include "game/actors/framework/ActorStates.h"
#include "game/core/enums/TypeKeys.h"
#include "game/minigames/events/ScriptedEvent.h"

namespace engine {
class ParticleSystem;
class VirtualCamera;
}  // namespace engine

namespace fernwick {

class Actor;
class ActorStripGirlIdleState;
class CameraService;
class CustomButton;
class DancerSkinRandomizer;
class DistanceCheckArea;
class HandsGrabber;
class IHeldItemProvider;
class PickupPooling;
class PickupPoolingItem;
class PlayerMovement;
class SaveService;
class StateMachineModule;
class ToolPickupService;
class VipCameraRotator;
class VipRoomCanvas;
class VipTargetMinigame;
class WorldButton;

/// The VIP room's dance show. The player is held on the sofa with a confetti blaster in the hand while a performer
/// dances at the pole, and keeps the show going by filling the stars round her. Now and then the performer is the
/// boss himself, and only the power or leaving ends it; otherwise it is a dancer in a costume drawn for the night,
/// and once the power is gone the boss walks in, tells the player off where he stops and leaves only once the player
/// has left the room. The best is kept however the show ends.
class VipPoleDanceBossEvent final : public ScriptedEvent {
public:
    static void Describe(Schema<VipPoleDanceBossEvent>& schema);

    std::string_view EventName() const override { return "VipDance"; }
    bool IsPresentationActive() const { return _presentationActive; }
    /// Percent of shows in which the boss dances himself.
    void SetBossDancesChance(float percent) { _bossDancesChance = percent; }

    static bool IsInterruptState(int stateId);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void Start() override;
    Routine OnPlay() override;
    void OnStop() override;

    Routine RunBossDanceScenario();
    Routine RunDancerScenario();
    Routine RunMinigameLoop(std::function<bool()> isInterrupted);
    void FinalizeBestScore();
    void UnsubscribeActorEvents();
    void ResetActors();
    void EnterPresentation();
    void ExitPresentation();
    void HandleUseDown();
    void HandleUseUp();
    void HandleExitClicked();

    void ChangeStateLogged(StateMachineModule& machine, ActorStates state, std::string_view who);
    static void PlaceAt(Actor& actor, const SceneObject& point);
    static void StopWalking(Actor& actor);
    Routine WalkTo(Actor& actor, SceneObject& point);
    Routine WalkBossOn(SceneObject& point, std::function<bool()> isInterrupted);
    void MoveDancePointFor(const Ref<ActorStripGirlIdleState>& dance);
    void StepRoomDancerAside(bool aside);
    void HandleBossStateChanged(int previous, int next);
    void HandleDancerStateChanged(int previous, int next);
    void HandleDanceStarted() { _danceStarted = true; }
    void HandlePowerDepleted() { _powerDepleted = true; }

    Ref<Actor> _dancer;
    Ref<Actor> _boss;
    Ref<SceneObject> _bossEntryPoint;
    Ref<SceneObject> _bossScoldPoint;
    Ref<SceneObject> _bossHomePoint;
    Ref<SceneObject> _dancerDancePoint;
    Ref<DistanceCheckArea> _vipRoomArea;
    Ref<SceneObject> _player;
    Ref<WorldButton> _lookAtButton;
    Ref<VirtualCamera> _vipCamera;
    Ref<VipCameraRotator> _vipCameraRotator;
    Ref<VipTargetMinigame> _minigame;
    Ref<ParticleSystem> _highScoreFx;
    std::vector<Ref<SceneObject>> _uiOverlay;  ///< The HUD's canvases.
    Ref<SceneObject> _questPanel;
    Ref<VipRoomCanvas> _vipRoomCanvas;
    Ref<CustomButton> _useButton;
    Ref<CustomButton> _exitButton;
    Ref<SceneObject> _vipLights;
    PickupTypes _pickupType;
    Ref<DancerSkinRandomizer> _dancerSkinRandomizer;
    float _bossDancesChance = 0;  ///< Percent.
    /// The room's own dancer, who steps away from the pole while the show is on. Optional.
    Ref<Actor> _roomDancer;

    Ref<HandsGrabber> _handsGrabber;
    Ref<PlayerMovement> _playerMovement;
    Ref<CameraService> _cameraService;
    Ref<ToolPickupService> _toolPickupService;
    Ref<IHeldItemProvider> _heldItemProvider;
    Ref<SaveService> _saveService;
    Ref<PickupPooling> _pickupPooling;

    bool _toolAvailable = true;
    bool _presentationActive = false;
    bool _useHeld = false;
    bool _recordCelebrated = false;
    int _sessionBestScore = 0;
    Ref<PickupPoolingItem> _heldItem;
    Ref<StateMachineModule> _bossStateMachine;
    Ref<StateMachineModule> _dancerStateMachine;
    Ref<ActorStripGirlIdleState> _danceState;
    bool _bossHandlerInstalled = false;
    bool _dancerHandlerInstalled = false;
    bool _danceHandlerInstalled = false;
    bool _powerHandlerInstalled = false;
    bool _danceStarted = false;
    bool _bossInterrupted = false;
    bool _dancerInterrupted = false;
    bool _powerDepleted = false;
    bool _roomDancerAside = false;
};

}  // namespace fernwick
