#pragma once

#include "game/actors/framework/ActorModule.h"
#include "game/player/damage/HitParam.h"

namespace fernwick {

class Actor;
class BodyReferencesModule;
class RagdollHitReciever;
class StateMachineModule;

/// Knocks a guest out when the player breaks a bottle, or anything else that breaks, on it: on the head whatever
/// it weighs, on the body only when it is heavy.
class BreakableAffectModule final : public ActorModule {
public:
    static void Describe(Schema<BreakableAffectModule>& schema);

    void InitializeModule() override {}
    void OnHitHead(const HitParam& hit) { OnHit(hit, true); }
    void OnHitBody(const HitParam& hit) { OnHit(hit, false); }
    void OnHit(const HitParam& hitParams, bool isHead);

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    /// The head's handler on the head, the body's on the body and the imposter.

    float _headHitKOMassThreshold = 2;  ///< Kilograms that a blow on the body needs to knock the guest out.

    Ref<Actor> _actor;
    Ref<BodyReferencesModule> _bodyReferences;
    Ref<StateMachineModule> _stateMachineModule;
};

}  // namespace fernwick
