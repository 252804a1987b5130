#pragma once

#include "game/core/Game.h"
#include "game/player/damage/HitParam.h"

namespace fernwick {

class BodyReferencesModule;
class EmotionsModule;
class StateMachineModule;

/// Gives an idle guest a face when it is struck: half of them are combatants that get angry, and count the blows
/// until they have had enough of it, the others cry at every one.
class RagdollPunchCounter final : public Component {
public:
    static void Describe(Schema<RagdollPunchCounter>& schema);

    int HitCount() const { return _hitCount; }
    bool IsCombatant() const { return _isCombatant; }
    /// The reaction to a blow, whatever the guest is doing and however hard the blow was.
    void IncreaseCounter();

private:
    void Inject(Container& services) override;
    void Start() override;
    void OnDestroy() override;
    void OnStateChanged(int previousState, int currentState);
    void OnHit(const HitParam& hitParams);

    float _hitTrigger = 2;            ///< Newton seconds of the softest blow that counts.
    int _maxHitCount = 3;             ///< Angry faces stop once more than this many have been shown.
    float _angryEmotionDuration = 2;  ///< Seconds.
    float _cryEmotionDuration = 6;    ///< Seconds.

    Ref<StateMachineModule> _stateMachineModule;
    Ref<EmotionsModule> _emotionsModule;
    Ref<BodyReferencesModule> _bodyReferences;
    bool _isCombatant = false;
    int _hitCount = 0;
    bool _started = false;
};

}  // namespace fernwick
