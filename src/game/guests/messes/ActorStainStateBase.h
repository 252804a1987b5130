#pragma once

#include "engine/scene/Tweens.h"
#include "game/actors/states/StateBase.h"
#include "game/hud/hints/IStateHintable.h"
#include "game/messes/dirt/Dirt.h"

namespace fernwick {

class Actor;
class ActorWorldPoints;
class AnimatorModule;
class DirtsLogic;
class ITutorialState;
class LocomotionAnimatorModule;
class VoicelineModule;

/// What the guests' floor messes share: a free stain of one kind is picked and reserved, the guest walks up to it,
/// and the stain appears at nothing and grows to its full size while a marker beside the state fills. Cut short, the
/// stain keeps the size it had got to. From then on it is the messes' own, to be cleaned and paid for like any other.
class ActorStainStateBase : public StateBase, public IStateHintable {
public:
    static void Describe(Schema<ActorStainStateBase>& schema);

    bool CanEnter() const override;
    bool UseStepByStep() const override { return true; }

    /// The stain of the current run, or null.
    Ref<Dirt> TargetDirt() const { return _targetDirt; }

protected:
    void Inject(Container& services) override;
    void OnDestroy() override;

    /// Picks the nearest free stain of the kind in the rooms that the guest keeps to, and takes it as the guest's
    /// point; false when there is none.
    bool TakeStain(DirtType type);
    /// Whether the stain lies in a room that the guest may go to: any, for a guest kept to none.
    bool IsWithinReach(const Dirt& dirt) const;
    /// Puts the walk target `standOff` metres short of the stain, facing it; made the first time, under `name`.
    SceneObject& PlaceMovePoint(float standOff, const std::string& name);
    /// Walks to `target` and stops there. Hemmed in on the way, the guest gives the walk up and makes its mess where it
    /// stands: the stain is brought to lie `standOff` metres before it, as it would have lain at the end of the walk.
    Routine WalkTo(SceneObject& target, float standOff);
    /// Lays the stain `standOff` metres before the guest, or at its feet where that is off the walkable floor.
    void BringStainHere(float standOff);
    /// Switches the stain on at nothing and returns the size it is to grow to.
    Vec3 SpawnShrunk();
    void StartGrowing(Vec3 fullScale, float duration);
    void StartHint();
    /// Tells the marker how far the stain has got, frame by frame, until `duration` is up.
    Routine CountDown(float duration);
    /// The run is over: the marker goes and the point is free.
    void FinishHint();
    /// Plays `clip` while the stain grows under its marker for the run's length, then frees the point, walks off and
    /// hands the guest to its next activity.
    Routine MakeStain(int32_t clip);
    /// Undoes whatever a run left half done: marker, growth, repeated lines and the point.
    void EndRun();
    void CrossFade(int32_t state);

    float _animationDuration = 0;  ///< Seconds the stain takes to grow.

    Ref<Actor> _actorKorral;  ///< Its own guest.
    Ref<Dirt> _targetDirt;
    Ref<SceneObject> _movePoint;  ///< Where the guest stands; it belongs to no parent.
    Tween _scaleTweener;
    bool _isHintActive = false;

    Ref<LocomotionAnimatorModule> _locomotionAnimator;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<DirtsLogic> _dirtsLogic;
    Ref<AnimatorModule> _animatorModule;
    Ref<ITutorialState> _tutorial;  ///< Optional.
    Ref<VoicelineModule> _voice;    ///< Optional; without it the guest makes its mess in silence.
};

}  // namespace fernwick
