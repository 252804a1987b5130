#include "game/guests/idle/IdleSittingState.h"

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

void IdleSittingState::Describe(Schema<IdleSittingState>& schema) { schema.Extends<IdleStateBase>(); }

void IdleSittingState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_animatorModule, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _bodyReferences = services.TryResolve<BodyReferencesModule>();
    _emotionsModule = services.TryResolve<EmotionsModule>();
}

void IdleSittingState::OnInitializeState() {
    IdleStateBase::OnInitializeState();
    MoveTargetPointToBody();
}

void IdleSittingState::OnStartState() {
    IdleStateBase::OnStartState();
    HoldEmotion(_emotionsModule, int(FaceBlendshapes::None));
    SetLookWeights(_headIKModule, 0, 0.3f);
    _worldPoints->ReserveLastPoint(*_actor);
}

void IdleSittingState::OnEndState() {
    SetLookWeights(_headIKModule, -1, -1);
    IdleStateBase::OnEndState();
    _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
