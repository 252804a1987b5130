/*
 * Listens to events about actors and turns those close enough into a fight for the module's own
 * actor. Starts and reactions must pass the same checks before a target is picked, while an end
 * event skips them and only settles a fight already joined. The remembered instigator links the
 * two: it is set when the guard goes for a guest and decides whether that guest's end event sends
 * the guard back.
 */
#include "game/guests/fights/SecurityFightDetectorModule.h"

#include "game/actors/body/health/FightTarget.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/events/EventCollector.h"
#include "game/guests/fights/FightCreator.h"

namespace fernwick {

void SecurityFightDetectorModule::Describe(Schema<SecurityFightDetectorModule>& schema) {
    schema.Extends<ActorModule>().Field("detectionRadius", &SecurityFightDetectorModule::_detectionRadius);
}

void SecurityFightDetectorModule::Inject(Container& services) {
    services.Fill(_actor, _stateMachineModule);
    _fightCreator = services.TryResolve<FightCreator>();
    _eventCollector = services.TryResolve<EventCollector>();
}

void SecurityFightDetectorModule::InitializeModule() {
    // Squared once so that the reach test needs no square root: a radius of 8 gives 64, so an
    // actor 6 along and 5 across (36 + 25 = 61) is within reach. A radius changed later has no
    // effect until this runs again.
    _detectionRadiusSqr = Square(_detectionRadius);
    if (_eventCollector) _eventCollector->OnActorEvent.Add(this, &SecurityFightDetectorModule::OnActorEvent);
}

void SecurityFightDetectorModule::OnDestroy() {
    if (_eventCollector) _eventCollector->OnActorEvent.Remove(this, &SecurityFightDetectorModule::OnActorEvent);
}

bool SecurityFightDetectorModule::IsWithinReach(const Actor& actor) const {
    const Vec3 guard = _actor->MoveableTransform().Position();
    return DistanceSquared(guard, actor.MoveableTransform().Position()) <= _detectionRadiusSqr;
}

void SecurityFightDetectorModule::OnActorEvent(Actor& actor, ActorEventType type) {
    if (type == ActorEventType::FightEnded) {
        if (_currentInstigator && _currentInstigator == &actor) {
            _currentInstigator = nullptr;
            _stateMachineModule->ChangeState(ActorStates::ReturnToFirstState);
        } else if (&actor == _actor) {
            // The guard's own fight ended: it forgets the guest but leaves its state alone.
            _currentInstigator = nullptr;
        }
        return;
    }
    if (type != ActorEventType::FightStarted && type != ActorEventType::ActorReacted) return;
    if (!_fightCreator || _stateMachineModule->IsCurrentStateHighPriority() || !IsWithinReach(actor)) return;

    const Ref<FightTarget> player = _fightCreator->PlayerFightTarget();
    if (type == ActorEventType::ActorReacted || (player && player->IsFighting())) {
        _fightCreator->FightWithPlayer(*_actor);
        // A fight with the player keeps no instigator, so the end of some guest's fight can't pull
        // the guard out of it.
        _currentInstigator = nullptr;
        return;
    }
    const Ref<FightTarget> instigator = actor.Owner().GetComponent<FightTarget>();
    if (!instigator) return;
    _fightCreator->FightWithTarget(*_actor, instigator);
    _currentInstigator = &actor;
}

}  // namespace fernwick
