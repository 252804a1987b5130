/*
 * Takes the guest to a feeding point, puts meat in its hand, wakes the hatch and rubs its hands
 * for a while. The throw runs beside this as a second routine, DelayedDropMeat, which shares the
 * feed point and the meat with StepByStep through fields. OnEndState undoes whatever the visit got
 * to: it frees the point, lets the hatch settle, hides what is held and stops a throw still
 * waiting.
 */
#include "game/aquarium/guests/ActorSharkFeedState.h"

#include "engine/base/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Tweens.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/aquarium/entrance/AquariumEnter.h"
#include "game/aquarium/entrance/SharkFeedPoint.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/idle/IdleLook.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/props/food/Food.h"

namespace fernwick {

namespace {
using States = ActorAnimatorFields::States;
constexpr float Crossfade = 0.2f;
constexpr float DropDelay = 0.5f;
constexpr float ThrowSeconds = 0.5f;
constexpr float BehindTheHatch = 0.2f;  ///< Metres inside the tank, behind the hatch's face.
constexpr float Damping = 0.15f;        ///< What is left of the meat's speed once it is through.
}  // namespace

void ActorSharkFeedState::Describe(Schema<ActorSharkFeedState>& schema) {
    schema.Extends<StateBase>()
        .Required("meatSpot", &ActorSharkFeedState::_meatSpot)
        .Required("holdType", &ActorSharkFeedState::_holdType);
}

void ActorSharkFeedState::Inject(Container& services) {
    services.Fill(_actor, _pickupHoldModule, _locomotionAnimator, _animatorModule, _worldPoints);
    _headIKModule = services.TryResolve<HeadIKModule>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
}

void ActorSharkFeedState::OnStartState() { SetLookWeights(_headIKModule.Get(), 0, 0); }

Routine ActorSharkFeedState::StepByStep() {
    co_await NextFrame();
    Actor& actor = *_actor;
    // Both are cleared first, or a visit that finds no point would end by settling the last
    // visit's hatch and would still report its meat.
    _feedPoint = nullptr;
    _meat = nullptr;
    const Ref<SceneObject> found = _worldPoints->GetPointByType(&actor, WorldPointType::SharkFeed);
    const Ref<SceneObject> point = found ? _worldPoints->TakePoint(actor, found) : nullptr;
    if (!point) {
        StateMachine()->NextActicityState();
        co_return;
    }
    // Empty if the point carries no such component; the meat is then dropped but not thrown.
    _feedPoint = point->GetComponent<SharkFeedPoint>();
    // Kept from the hatch, the guest takes no meat out and goes on; the shark goes unfed by it.
    bool arrived = false;
    // Forgetting the feed point keeps OnEndState from settling a hatch that this visit never woke.
    co_await WalkToPointOrGoOn(*this, _locomotionAnimator, *point, *_worldPoints, actor, arrived,
                               [this] { _feedPoint = nullptr; });
    if (!arrived) co_return;
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::SharkFeeding);
    Ref<PickupPoolingItem> held;
    // The meat is known only when the hand really took something and that thing is food; otherwise
    // nothing is thrown later.
    if (_pickupHoldModule->HoldPickup(_holdType, *_meatSpot, held, true) && held) _meat = held->GetComponent<Food>();
    // Runs alongside the hand rubbing below, which does not wait for it.
    _dropMeatCor = StartRoutine(DelayedDropMeat());
    if (_feedPoint) _feedPoint->ActivateAquariumEnter();
    _locomotionAnimator->Stop();
    _animatorModule->CrossFadeInFixedTime(States::HANDS_WAHING, Crossfade, false, -1);
    // Two to three rounds of the animation: a state of 1.5 seconds is held for 3 to 4.5.
    const float duration =
        _animatorModule->GetStateDuration(States::HANDS_WAHING, Crossfade, -1) * Random::Range(2.f, 3.f);
    for (float remaining = duration; remaining > 0; co_await NextFrame()) remaining -= Time::DeltaTime();
    StateMachine()->NextActicityState();
}

Routine ActorSharkFeedState::DelayedDropMeat() {
    co_await Seconds(DropDelay);
    // Out of the hand first, so that the tween moves meat that is no longer held.
    _pickupHoldModule->DropPickup(*_meatSpot);
    // Taken as locals, because the tween ends half a second later, when the state may be over and
    // the fields reset by another visit.
    const Ref<Food> meat = _meat;
    const Ref<AquariumEnter> hatch = _feedPoint ? _feedPoint->AquariumEnter() : nullptr;
    // No wait follows, so OnEndState has nothing left to stop; a throw under way goes on even if
    // the state ends.
    _dropMeatCor = {};
    // Without meat or a hatch there is nothing to throw, nor anywhere to throw it.
    if (!meat || !hatch) co_return;
    // The hatch's forward points out of the tank, hence the minus: a hatch at z 5 that faces up
    // the z axis gives a target at z 4.8.
    const Vec3 into = hatch->Owner().Position() - hatch->Owner().Forward() * BehindTheHatch;
    Tweens::Move(meat->Owner(), into, ThrowSeconds).SetEase(Ease::OutSine).OnComplete([meat] {
        if (!meat) return;
        if (const Ref<RigidBody> body = meat->GetComponent<RigidBody>()) {
            // Meat that arrives at 4 metres a second sinks on at 0.6, and its spin is cut alike.
            body->SetVelocity(body->Velocity() * Damping);
            body->SetAngularVelocity(body->AngularVelocity() * Damping);
        }
    });
}

void ActorSharkFeedState::OnEndState() {
    SetLookWeights(_headIKModule.Get(), -1, -1);
    _worldPoints->ReleasePoint(*_actor);
    // Set only if the guest reached the point, so the hatch was woken by this visit.
    if (_feedPoint) _feedPoint->DeactivateAquariumEnter();
    _pickupHoldModule->HidePickup(*_meatSpot);
    // If the state ends within the first half second, the drop has not happened yet and must not
    // come after it.
    _dropMeatCor.Stop();
    _dropMeatCor = {};
}

}  // namespace fernwick
