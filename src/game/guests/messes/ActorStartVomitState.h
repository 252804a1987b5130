#pragma once

#include "engine/scene/Tweens.h"
#include "game/actors/states/StateBase.h"
#include "game/hud/hints/IStateHintable.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class Actor;
class ActorWorldPoints;
class AnimatorEventListener;
class VoicelineModule;
class AnimatorModule;
class Dirt;
class DirtsLogic;
class ITutorialState;
class LocomotionAnimatorModule;
class ObjectPooler;
class ParticlesPool;

/// Walks up to a free vomit stain on the floor and throws up on it: the stain appears under the guest's head and
/// grows to its full size while the clip plays, and a marker beside the state shows how far it has got. From then on
/// the stain is the messes' own, to be cleaned and paid for like any other.
class ActorStartVomitState final : public StateBase, public IStateHintable {
public:
    static void Describe(Schema<ActorStartVomitState>& schema);

    ActorStates StateID() const override { return ActorStates::StartVomit; }
    bool CanEnter() const override;
    bool UseStepByStep() const override { return true; }

    /// The stain of the current run, or null.
    Ref<Dirt> TargetDirt() const { return _targetDirt; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnDestroyState() override;
    void OnDestroy() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;
    void OnUpdatePuke(int pukeState);
    void StopFx();

    Ref<SceneObject> _vomitFxPoint;  ///< The mouth, where the effect plays.
    float _animationDuration = 0;    ///< Seconds the stain takes to grow.

    Ref<ParticlesPool> _vomitFxPool;
    Ref<Actor> _actorKorral;  ///< Its own guest.
    Ref<Dirt> _targetDirt;
    Ref<SceneObject> _movePoint;  ///< In front of the stain, where the guest stands; it belongs to no parent.
    Ref<engine::ParticleSystem> _vomitFx;
    Tween _scaleTweener;
    bool _isHintActive = false;

    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<ObjectPooler> _objectPooler;  ///< Optional; without it nothing sprays.
    Ref<DirtsLogic> _dirtsLogic;
    Ref<AnimatorModule> _animatorModule;
    Ref<AnimatorEventListener> _animatorEventListener;
    Ref<ITutorialState> _tutorial;  ///< Optional.
    Ref<VoicelineModule> _voice;    ///< Optional; without it the guest retches in silence.
};

}  // namespace fernwick
