#include "game/minigames/darts/guest/ActorDartsShotState.h"

#include "engine/base/Random.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorEventListener.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/grab/hand/HandType.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/minigames/darts/DartsLogic.h"
#include "game/minigames/darts/Drotic.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

namespace {
/// From the throw to the reaction, while the dart flies and the board calls it.
constexpr float VerdictWait = 1.5f;
/// The spread of the aim about the bull, in metres along the board's face.
constexpr float AimSpread = 0.3f;
}  // namespace

void ActorDartsShotState::Describe(Schema<ActorDartsShotState>& schema) { schema.Extends<GuestShotStateBase>(); }

void ActorDartsShotState::Inject(Container& services) {
    GuestShotStateBase::Inject(services);
    _dartsLogic = services.TryResolve<DartsLogic>();
}

bool ActorDartsShotState::CanEnter() const { return !_dartsLogic || !_dartsLogic->IsLockedForEvent(); }

void ActorDartsShotState::OnStartState() {
    GuestShotStateBase::OnStartState();
    if (_animatorEventListener)
        _animatorEventListener->OnThrowDartsDrotic.Add(this, &ActorDartsShotState::OnThrowDartsDrotic);
}

Routine ActorDartsShotState::StepByStep() {
    Ref<SceneObject> point;
    co_await TakeTypePointOrGoOn(*this, _worldPoints, *_actor, WorldPointType::DartsShot, point);
    if (!point) co_return;
    // Kept from the line, he throws nothing from where he stands, and goes on.
    bool arrived = false;
    co_await WalkToPointOrGoOn(*this, _locomotion, *point, *_worldPoints, *_actor, arrived);
    if (!arrived) co_return;

    // Nothing from an earlier visit is thrown again: with the pool out of darts he moves on a frame later.
    drotic = nullptr;
    _poolItem = _pickupHoldModule->HoldPickupStill(droticType, *_droticPoint);
    if (_poolItem) {
        if (const Ref<Drotic> dart = _poolItem->Owner().GetComponent<Drotic>()) {
            dart->Owner().SetTag("Untagged");
            drotic = dart;
            dart->OnTakeInHand(HandType::Right);
        }
    }
    if (!drotic) {
        co_await NextFrame();
        StateMachine()->NextActicityState();
        co_return;
    }
    const float aim = Play(ActorAnimatorFields::States::CLUB_DARTS_AIM, true);
    if (_voicelineModule) _voicelineModule->TryPlayVoiceline(VoicelineType::ActivityAiming);
    co_await Seconds(aim);

    co_await Seconds(Play(ActorAnimatorFields::States::CLUB_DARTS_SHOOT, true));
    co_await Seconds(VerdictWait);
    co_await Seconds(React());
    StateMachine()->NextActicityState();
}

void ActorDartsShotState::OnThrowDartsDrotic() {
    _pickupHoldModule->DropPickup(*_droticPoint);
    _poolItem = nullptr;
    if (!drotic || !_dartsLogic) return;
    Drotic& dart = *drotic;
    if (const Ref<ObjectActivityController> activity = dart.Owner().GetComponent<ObjectActivityController>())
        activity->SetNearby();
    dart.SetIgnoreConnectRoot(&_actor->Owner());

    const SceneObject& centre = _dartsLogic->Center();
    const Vec2 spread = Random::InsideUnitCircle();
    const Vec3 aimPoint = centre.Position() + centre.Right() * (AimSpread * spread.x) +
                          centre.Up() * (AimSpread * spread.y) + Vector::Up * upForce;
    const Vec3 toAim = aimPoint - dart.Owner().Position();
    const Vec3 direction = Length(toAim) < 1e-5f ? Vec3(0) : Normalized(toAim);
    // Let go, the hand's hold on the body is off and the dart is under physics again.
    if (const Ref<RigidBody> body = dart.RigidBody()) body->AddForce(direction * forwardForce, ForceMode::Impulse);
    dart.OnDropFromHand(false);

    // One subscription at a time: a throw whose verdict never came has left its own.
    if (!isSubscribedForDartsResult) _dartsLogic->OnResultCreated.Add(this, &ActorDartsShotState::OnResultShowed);
    isSubscribedForDartsResult = true;
    dart.Owner().SetTag(dart.DefaultTag());
}

void ActorDartsShotState::OnResultShowed(bool scored) {
    happyShotResult = scored;
    EndResultSubscription();
}

void ActorDartsShotState::EndResultSubscription() {
    if (!std::exchange(isSubscribedForDartsResult, false) || !_dartsLogic) return;
    _dartsLogic->OnResultCreated.Remove(this, &ActorDartsShotState::OnResultShowed);
}

void ActorDartsShotState::OnEndState() {
    // A dart still in the hand goes back to the pool.
    GuestShotStateBase::OnEndState();
    _poolItem = nullptr;
    if (_animatorEventListener)
        _animatorEventListener->OnThrowDartsDrotic.Remove(this, &ActorDartsShotState::OnThrowDartsDrotic);
    if (drotic) drotic->Owner().SetTag(drotic->DefaultTag());
}

}  // namespace fernwick
