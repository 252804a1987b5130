#include "game/guests/dancers/StripDancerKnockOpenCondition.h"

#include "game/actors/framework/Actor.h"
#include "game/guests/events/EventCollector.h"
#include "game/progress/save/SaveService.h"

namespace fernwick {

void StripDancerKnockOpenCondition::Describe(Schema<StripDancerKnockOpenCondition>& schema) {
    schema.Extends<TaskItemOpenCondition>()
        .Field("requiredKnockCount", &StripDancerKnockOpenCondition::_requiredKnockCount)
        .Field("targetActorTypes", &StripDancerKnockOpenCondition::_targetActorTypes);
}

void StripDancerKnockOpenCondition::Inject(Container& services) {
    TaskItemOpenCondition::Inject(services);
    _eventCollector = services.TryResolve<EventCollector>();
}

float StripDancerKnockOpenCondition::Progress() const {
    if (IsCompleted()) return 1;
    if (_requiredKnockCount <= 0) return 0;
    return std::clamp(static_cast<float>(_knockCount) / static_cast<float>(_requiredKnockCount), 0.0f, 1.0f);
}

void StripDancerKnockOpenCondition::Initialize() {
    TaskItemOpenCondition::Initialize();
    if (IsCompleted()) return;
    _knockCount = Save().GetConditionCount(SaveId());
    if (_knockCount >= _requiredKnockCount) {
        OpenTaskItem();
        return;
    }
    // A club without its guests has nobody to knock out.
    if (!_eventCollector) return;
    _eventCollector->OnActorKnockedOut.Add(this, &StripDancerKnockOpenCondition::OnActorKnockedOut);
    _isSubscribed = true;
}

void StripDancerKnockOpenCondition::OnActorKnockedOut(Actor& actor, bool isPlayerCaused) {
    if (!isPlayerCaused || std::ranges::find(_targetActorTypes, actor.ActorType()) == _targetActorTypes.end()) return;
    ++_knockCount;
    Save().SetConditionCount(SaveId(), _knockCount);
    NotifyProgressChanged();
    if (_knockCount < _requiredKnockCount) return;
    Unsubscribe();
    OpenTaskItem();
}

void StripDancerKnockOpenCondition::Unsubscribe() {
    if (!std::exchange(_isSubscribed, false) || !_eventCollector) return;
    _eventCollector->OnActorKnockedOut.Remove(this, &StripDancerKnockOpenCondition::OnActorKnockedOut);
}

void StripDancerKnockOpenCondition::OnDestroy() {
    Unsubscribe();
    TaskItemOpenCondition::OnDestroy();
}

}  // namespace fernwick
