/*
 * Takes a free spot of its own point type, walks there, plays one clip with the cue and moves on
 * to the next activity. The steps depend on each other: without a spot there is no walk, and
 * without arrival no clip. OnEndState frees the cue's rotation, the cue and the spot, wherever the
 * routine had got to.
 */
#include "game/minigames/billiards/guest/ActorBilliardistJerkState.h"

#include "engine/base/Hash.h"
#include "engine/base/Random.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/CueActorPoint.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/points/ActorWorldPoints.h"

namespace fernwick {

void ActorBilliardistJerkState::Describe(Schema<ActorBilliardistJerkState>& schema) {
    schema.Extends<BilliardistState>().Field("animations", &ActorBilliardistJerkState::_animations);
}

void ActorBilliardistJerkState::OnStartState() {
    IdleStateBase::OnStartState();
    if (_attentionModule) _attentionModule->ClearTargets();
    HoldCue();
}

Routine ActorBilliardistJerkState::StepByStep() {
    Ref<SceneObject> spot;
    co_await TakeTypePointOrGoOn(*this, _worldPoints, *_actor, WorldPointType::BilliardistJerk, spot);
    if (!spot) co_return;
    // Kept from the wall, he fools about with the cue nowhere else, and goes on.
    bool arrived = false;
    co_await WalkToPointOrGoOn(*this, _locomotion, *spot, *_worldPoints, *_actor, arrived);
    if (!arrived) co_return;
    // Play takes a state's hash, so a name picked from the list is hashed first. With an empty
    // list the built-in clip is used, and nothing is drawn from the random stream.
    const int clip = _animations.empty() ? ActorAnimatorFields::States::JERK_OFF_CUE
                                         : NameHash(Random::StreamOf(*this).Pick(_animations));
    const float duration = Play(clip);
    if (const Ref<CueActorPoint> cue = CuePoint()) cue->FixRotation(0.5f);
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::BilliardistJerking);
    // The cue's rotation is freed a second before the clip ends: a clip of 4 seconds holds it for
    // 3, then plays its last second with the cue loose.
    co_await Seconds(duration - 1);
    if (const Ref<CueActorPoint> cue = CuePoint()) cue->StopFixRotation(0);
    co_await Seconds(1);
    StateMachine()->NextActicityState();
}

void ActorBilliardistJerkState::OnEndState() {
    IdleStateBase::OnEndState();
    if (const Ref<CueActorPoint> cue = CuePoint()) cue->StopFixRotation(0);
    HideCue();
    if (_worldPoints) _worldPoints->ReleasePoint(*_actor);
}

}  // namespace fernwick
