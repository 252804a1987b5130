#include "game/guests/idle/IdleTalkingState.h"

#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

void IdleTalkingState::Describe(Schema<IdleTalkingState>& schema) { schema.Extends<IdleStateBase>(); }

void IdleTalkingState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_animatorModule, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _bodyReferences = services.TryResolve<BodyReferencesModule>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
}

void IdleTalkingState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
}

void IdleTalkingState::OnStartState() {
    IdleStateBase::OnStartState();
    SetLookWeights(_headIKModule, 0, 0.5f);
    _worldPoints->ReserveLastPoint(*_actor);
}

void IdleTalkingState::OnEndState() {
    IdleStateBase::OnEndState();
    _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
