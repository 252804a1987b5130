#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/grab/hand/HandType.h"

namespace fernwick {

class Actor;
class AnimatorModule;
class Breakable;
class DynamicActivationZoneLogic;
class GripBase;
class ISittingChair;
class StateMachineModule;

/// Gets a seated guest back on its feet: the states that need it standing run `AnimateStandUp` and wait for it. It
/// plays the rise that matches how the guest sits and glides the body onto its stand-up spot. It also keeps one
/// stand-up animation armed for a guest that lies on the floor. While the guest sits on a chair, grabbing or breaking
/// the chair knocks the guest down.
class SittingModule final : public ActorModule {
public:
    static void Describe(Schema<SittingModule>& schema) { schema.NoSettings(); }

    /// The chair that the guest has sat down on.
    void SetupChair(ISittingChair& chair);
    /// Lets the chair go: it is a free body again, and the things round it wake.
    void ClearChair();
    Ref<ISittingChair> ActiveChair() const { return _activeChair; }

    void ArmStandUp(int standUpAnimationHash) { _pendingStandUpAnim = standUpAnimationHash; }
    void ClearFloorPose() { _pendingStandUpAnim = 0; }
    bool IsInFloorPose() const { return _pendingStandUpAnim != 0; }

    Routine AnimateStandUp();
    Routine AnimateDefaultStandUp();
    Routine AnimateSideStandUp();
    /// Glides the body to where it stands up, over half a second.
    void MoveToStandUp(Ref<SceneObject> standUpPoint);
    /// The ground spot when the sit-down left one, else the stand-up point, else where the body is.
    Vec3 ResolveStandUpPosition(const Ref<SceneObject>& standUpPoint) const;

private:
    void Inject(Container& services) override;
    void InitializeModule() override;
    void StateChanged(int from, int to);
    void OnGrabChair(GripBase& grip, HandType hand);
    void OnBreakChair(Breakable& breakable);
    void KnockOut();
    Routine RiseRoutine(int firstState, int secondState);

    Ref<AnimatorModule> _animatorModule;
    Ref<Actor> _actorZoo;
    Ref<StateMachineModule> _stateMachineModule;
    Ref<DynamicActivationZoneLogic> _dynamicActivationZoneLogic;

    Ref<ISittingChair> _activeChair;

    int _pendingStandUpAnim = 0;  ///< State hash; 0 is none.
};

}  // namespace fernwick
