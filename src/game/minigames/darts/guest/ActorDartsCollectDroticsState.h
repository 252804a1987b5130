#pragma once

#include "engine/scene/Layers.h"
#include "game/guests/idle/IdleStateBase.h"

namespace fernwick {

class ActorWorldPoints;
class AnimatorModule;
class BodyReferencesModule;
class DartsLogic;
class Drotic;
class LocomotionAnimatorModule;

/// A guest at the dart board gathering the darts stuck in it: they fly into its right hand and are gone, the pool's
/// back to the pool and the club's own back to their shelf.
class ActorDartsCollectDroticsState final : public IdleStateBase {
public:
    static void Describe(Schema<ActorDartsCollectDroticsState>& schema);

    ActorStates StateID() const override { return ActorStates::DartsCollectDrotics; }
    bool UseStepByStep() const override { return true; }
    /// As a throw: not while the board is the player's game.
    bool CanEnter() const override;

private:
    void Inject(Container& services) override;
    Routine StepByStep() override;
    void OnEndState() override;

    /// Every dart about the board, once for each of its colliders there.
    std::vector<Ref<Drotic>> FindDarts() const;
    void PutAway(Drotic& dart);

    LayerMask collectMask;  ///< Where the darts' colliders lie.

    Ref<LocomotionAnimatorModule> _locomotion;
    Ref<AnimatorModule> _animatorModule;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<ActorWorldPoints> _worldPoints;
    Ref<DartsLogic> _dartsLogic;
};

}  // namespace fernwick
