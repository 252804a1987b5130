#pragma once

#include "game/guests/messes/ActorStainStateBase.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class ObjectPooler;
class ParticlesPool;

/// Steps onto a free excrement spot, squats and relieves itself, with a puff of smell rising; the pile grows under the
/// guest while a marker fills, and then the guest gets up and goes on.
class ActorStartShitState final : public ActorStainStateBase {
public:
    static void Describe(Schema<ActorStartShitState>& schema);

    ActorStates StateID() const override { return ActorStates::StartShit; }

private:
    void Inject(Container& services) override;
    void OnInitializeState() override;
    void OnStartState() override {}
    Routine StepByStep() override;
    void OnEndState() override;
    Routine PlayAndWait(int32_t state);
    void StopFx();

    Ref<SceneObject> _shitFxPoint;  ///< Where the puff rises from.

    Ref<ParticlesPool> _vomitFxPool;  ///< The excrement effects, despite the name.
    Ref<engine::ParticleSystem> _shitFx;

    Ref<ObjectPooler> _objectPooler;  ///< Optional; without it nothing rises.
};

}  // namespace fernwick
