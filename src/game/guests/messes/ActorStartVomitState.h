#pragma once

#include "game/guests/messes/ActorStainStateBase.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class AnimatorEventListener;
class ObjectPooler;
class ParticlesPool;

/// Walks up to a free vomit stain on the floor and throws up on it: the stain appears under the guest's head and
/// grows to its full size while the clip plays, and a marker beside the state shows how far it has got.
class ActorStartVomitState final : public ActorStainStateBase {
public:
    static void Describe(Schema<ActorStartVomitState>& schema);

    ActorStates StateID() const override { return ActorStates::StartVomit; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override;
    Routine StepByStep() override;
    void OnEndState() override;
    void OnUpdatePuke(int pukeState);
    void StopFx();

    Ref<SceneObject> _vomitFxPoint;  ///< The mouth, where the effect plays.

    Ref<ParticlesPool> _vomitFxPool;
    Ref<engine::ParticleSystem> _vomitFx;

    Ref<ObjectPooler> _objectPooler;  ///< Optional; without it nothing sprays.
    Ref<AnimatorEventListener> _animatorEventListener;
};

}  // namespace fernwick
