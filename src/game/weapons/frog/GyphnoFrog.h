#pragma once

#include "engine/scene/routines/Routine.h"
#include "game/actors/framework/ActorStates.h"
#include "game/core/Game.h"
#include "game/core/enums/TypeKeys.h"
#include "game/core/sound/IPlayingSound.h"
#include "game/core/sound/Sound.h"
#include "game/core/update/UpdateHandle.h"
#include "game/player/adapters/GadgetTriggerAdapter.h"
#include "game/spatial/activity/IActivationHandler.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace fernwick {

class Actor;
class ActorsContainer;
class DistanceCheckAgent;
class DistanceCheckArea;
class DistanceCheckSystem;
class EyeTarget;
class GripBase;
class IAudioService;
class PersistentUpdateService;
class Pickup;
class PickupTriggerHandImpulse;
class StateMachineModule;

/// A rubber frog with spiral eyes. While its button is held the eyes spin up, a shimmering ring spreads round it,
/// and every guest in front of it falls into a trance, staring at it and swaying; let go, they come out of it sick.
/// It pushes back in the hand while it works. There is one in the club, and the guests' trance looks to it.
class GyphnoFrog final : public Component, public IActivationHandler {
public:
    static void Describe(Schema<GyphnoFrog>& schema);

    /// One guest in the frog's area.
    struct ActorAgentInArea {
        bool isInGyphnoProcess = false;  ///< Put in a trance already, this time in.
        Ref<DistanceCheckAgent> agent;
        Ref<fernwick::Actor> actor;
        Ref<StateMachineModule> stateMachineModule;
    };

    /// Each guest the frog puts in a trance.
    Event<fernwick::Actor&> OnActorAffected;

    void OnPressed();
    void OnUnpressed();
    void OnActivateObject() override;
    void OnDeactivateObject() override;

    Ref<fernwick::EyeTarget> EyeTarget() const { return _eyeTarget; }
    float Progress() const { return _progress; }
    const PlayingSound& LoopSound() const { return _loopAudioSource; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAgentEnterCheckArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnAgentLeaveCheckArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnUngrabbed(GripBase& grip);
    void UpdateStep(float deltaTime);
    void FixedUpdateStep(float deltaTime);
    void SetUpdatesRegistered(bool registered);
    void Hypnotise();
    void Release();
    void SetAreaShown(bool shown);
    void StopLoop();
    void FadeLoop(float volume, float duration, bool stopAtEnd);
    Routine Fade(float volume, float duration, bool stopAtEnd);

    Ref<SceneObject> leftEye;
    Ref<SceneObject> rightEye;
    float rotateEyeSpeed = 5;  ///< Turns a second at full spin.
    std::vector<Ref<engine::MeshRenderer>> _gyphnoAreaRenderers;
    std::vector<Ref<engine::ParticleSystem>> eyeEffets;
    Ref<DistanceCheckArea> actorsCheckArea;  ///< Whose guests fall into the trance.
    CheckAgentType actorAgentType;           ///< The guests'.
    Ref<SceneObject> _firePoint;             ///< The sounds come from here; it pushes back along its forward axis.
    Asset<Sound> _startSound;
    Asset<Sound> _loopSound;
    float _loopFadeInDuration = 0.3f;   ///< Seconds.
    float _loopFadeOutDuration = 0.5f;  ///< Seconds.
    float progressRampSpeed = 8;        ///< Of the spin, a second.
    std::vector<ActorStates> _nonAffectableStates;

    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<ActorsContainer> _actorsContainer;
    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<IAudioService> _audioManager;

    std::vector<ActorAgentInArea> _actorsInArea;
    UpdateHandle _updateHandle{this};
    UpdateHandle _fixedUpdateHandle{this};
    Ref<fernwick::EyeTarget> _eyeTarget;
    bool _isInGyphnoProcess = false;
    float _progress = 0;
    Ref<PickupTriggerHandImpulse> _triggerHandImpulse;
    PlayingSound _loopAudioSource;
    RoutineHandle _fadeRoutine;
    float _loopTargetVolume = 1;
    Ref<Pickup> _pickup;
    bool _areUpdatesRegistered = false;
    std::vector<Ref<SceneObject>> _gyphnoAreaObjs;
};

/// The frog's button: held, it hypnotises, and its rubber is squeezed.
class GyphnoFrogAdapter final : public GadgetTriggerOf<GyphnoFrog, &GyphnoFrog::OnPressed, &GyphnoFrog::OnUnpressed> {
public:
    static void Describe(Schema<GyphnoFrogAdapter>& schema);
};

}  // namespace fernwick
