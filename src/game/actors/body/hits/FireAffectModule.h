#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/actors/framework/ActorStates.h"
#include "game/player/damage/HitParam.h"

namespace engine {
class ParticleSystem;
}

namespace fernwick {

class BodyReferencesModule;
class ObjectPooler;
class ParticlesPool;
class StateMachineModule;

/// Sets a guest on fire when a strong enough flame reaches it: flames on its hips, a panic run, and down it goes
/// three seconds later. Leaving the run for anything but a knockout puts the flames out; the fall comes all the same.
class FireAffectModule final : public ActorModule {
public:
    static void Describe(Schema<FireAffectModule>& schema);

    void InitializeModule() override;
    void OnHit(const HitParam& hit);
    void OnStateChanged(int previousStateId, int currentStateId);
    bool IsFireUp() const { return _isFireUp; }

private:
    void Inject(Container& services) override;
    void OnDestroy() override;
    void ActivateFX();
    /// Stops the flames emitting and leaves what is in the air behind.
    void ReleaseFX();
    Routine DelayedKnockout();

    float _fireUpStrengthThreshold = 2;        ///< Weakest flame that sets the guest alight.
    std::vector<ActorStates> _noFireUpStates;  ///< States in which it does not catch fire.

    Ref<BodyReferencesModule> _bodyReferences;
    Ref<StateMachineModule> _stateMachineModule;
    Ref<ObjectPooler> _objectPooler;
    Ref<ParticlesPool> _fireUpFxPool;
    Ref<ParticleSystem> _fireFx;
    RoutineHandle _knockout;
    bool _isFireUp = false;
};

}  // namespace fernwick
