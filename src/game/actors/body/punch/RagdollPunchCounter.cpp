/*
 * Listens for blows to the body and for state changes, and answers blows with a timed expression.
 * A blow passes through OnHit, which filters by state, strength and count, and then
 * IncreaseCounter, which picks the face. Whether the guest is a combatant is drawn once in Start
 * and decides which face that is.
 */
#include "game/actors/body/punch/RagdollPunchCounter.h"

#include "engine/base/Random.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/references/RagdollHitReciever.h"
#include "game/actors/states/StateMachineModule.h"

namespace fernwick {

void RagdollPunchCounter::Describe(Schema<RagdollPunchCounter>& schema) {
    schema.Field("hitTrigger", &RagdollPunchCounter::_hitTrigger)
        .Field("maxHitCount", &RagdollPunchCounter::_maxHitCount)
        .Field("angryEmotionDuration", &RagdollPunchCounter::_angryEmotionDuration)
        .Field("cryEmotionDuration", &RagdollPunchCounter::_cryEmotionDuration);
}

void RagdollPunchCounter::Inject(Container& services) {
    services.Fill(_stateMachineModule, _bodyReferences);
    _emotionsModule = services.TryResolve<EmotionsModule>();
}

void RagdollPunchCounter::Start() {
    if (const Ref<RagdollHitReciever> body = _bodyReferences->BodyHitReciever())
        body->OnHit.Add(this, &RagdollPunchCounter::OnHit);
    _stateMachineModule->StateChanged.Add(this, &RagdollPunchCounter::OnStateChanged);
    _isCombatant = Random::Range(0, 2) == 0;
    _started = true;
}

void RagdollPunchCounter::OnDestroy() {
    // Without Start nothing was subscribed, so there is nothing to take back.
    if (!_started) return;
    if (const Ref<RagdollHitReciever> body = _bodyReferences->BodyHitReciever())
        body->OnHit.Remove(this, &RagdollPunchCounter::OnHit);
    if (_stateMachineModule) _stateMachineModule->StateChanged.Remove(this, &RagdollPunchCounter::OnStateChanged);
}

// Any change of state gives a combatant its full patience back.
void RagdollPunchCounter::OnStateChanged(int, int) { _hitCount = 0; }

void RagdollPunchCounter::OnHit(const HitParam& hitParams) {
    if (!_stateMachineModule->IsState(ActorStates::Idle)) return;
    // The count is tested before it grows, so a maximum of 3 lets counts 0 to 3 through: four
    // angry faces, and the fifth blow is ignored.
    if (Length(hitParams.impulse) < _hitTrigger || _hitCount > _maxHitCount) return;
    IncreaseCounter();
}

void RagdollPunchCounter::IncreaseCounter() {
    // Returning before the increment keeps the count at 0, so the limit in OnHit does not silence
    // a guest that cries.
    if (!_isCombatant) {
        if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::Sad, _cryEmotionDuration, 1);
        return;
    }
    if (_emotionsModule) _emotionsModule->ChangeEmotion(FaceBlendshapes::Angry, _angryEmotionDuration, 1);
    // Counts even when there is no emotions module to show the face.
    ++_hitCount;
}

}  // namespace fernwick
