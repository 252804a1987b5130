#pragma once

#include "game/actors/framework/ActorModule.h"

namespace fernwick {

class ActorFightState;
class AnimatorModule;
class BodyReferencesModule;
class FightCreator;
class IAudioService;
class ObjectPooler;
class ParticlesPool;
class Sound;
class StateMachineModule;

/// Shows the moment a fighting guest's blow lands: a flash at the fist or foot that strikes, and a smack, which a
/// guest hitting the player leaves to the player's own hurt.
class ActorAttackFX final : public ActorModule {
public:
    static void Describe(Schema<ActorAttackFX>& schema);

    void InitializeModule() override;
    void OnStartAttackAnimation(int anim);
    void OnAnimationEvent(const std::string& eventName);

    /// Where the next blow shows.
    Ref<SceneObject> FxPoint() const { return _fxPoint; }

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    Routine DelayedInitialization();
    void UpdateFxPoint(int anim);

    Ref<SceneObject> _fxPoint;  ///< Until the first attack that names its limb.
    Asset<Sound> _hitSound;

    Ref<AnimatorModule> _animatorModule;
    Ref<BodyReferencesModule> _bodyReferencesModule;
    Ref<StateMachineModule> _stateMachineModule;
    Ref<ObjectPooler> _objectPooler;
    Ref<IAudioService> _audioManager;
    Ref<FightCreator> _fightCreator;

    Ref<ActorFightState> _fightState;
    Ref<ParticlesPool> _punchLightFxPool;  ///< Fetched with the first blow.
    int attackAnimation = 0;
    RoutineHandle _initialization;
};

}  // namespace fernwick
