/*
 * Lets bills off a wad in two ways that share one launch. While a use is held, a routine repeats
 * tosses from the top point towards the crosshair; a collider that touches the wad, moves and
 * leaves starts a short delayed flick along its own movement instead. Both go through SpawnMoney,
 * which takes a bill from the pool, clears what its earlier life left behind, pushes it and then
 * looks for guests in its way. The two routines raise OnMoneySlide afterwards, whether or not a
 * bill came out. Disabling the wad stops both.
 */
#include "game/weapons/money/MoneyPack.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/registry/ActorsContainer.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/pool/PickupPooling.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/weapons/money/IMoneyReaction.h"
#include "game/weapons/money/MoneySingle.h"

namespace fernwick {
namespace {

// For floats, min() is the smallest positive normal value, not the most negative one, so comparing
// with it rules out only lengths of practically zero.
constexpr float SmallestPositive = std::numeric_limits<float>::min();

// A vector too short to have a direction comes back as zero, which NotifyActors takes as a bill
// that goes nowhere.
Vec3 NormalizedOrZero(Vec3 v) { return LengthSquared(v) > Square(VectorEpsilon) ? Normalized(v) : Vector::Zero; }

void PlayFx(const Ref<ParticleSystem>& fx) {
    if (!fx) return;
    fx->Owner().SetActive(true);
    fx->Play();
}

}  // namespace

void MoneyPack::Describe(Schema<MoneyPack>& schema) {
    using Self = MoneyPack;
    schema.Field("moneyDropFx", &Self::_moneyDropFx)
        .Field("multiMoneyDropFx", &Self::_multiMoneyDropFx)
        .Field("multDelayedMoneyDropFx", &Self::_multDelayedMoneyDropFx)
        .Field("spawnMoneyMask", &Self::_spawnMoneyMask)
        .Field("moneySingleType", &Self::_moneySingleType)
        .Field("spawnSingleMoneyForceMul", &Self::_spawnSingleMoneyForceMul)
        .Field("visualPoint", &Self::_visualPoint)
        .Field("minDeltaMagnitude", &Self::_minDeltaMagnitude)
        .Field("npcDetectionRadius", &Self::_npcDetectionRadius)
        .Field("npcDetectionDotThreshold", &Self::_npcDetectionDotThreshold)
        .Required("topMoneySpawnPoint", &Self::_topMoneySpawnPoint)
        .Required("bottomMoneySpawnPoint", &Self::_bottomMoneySpawnPoint)
        .Field("tossInterval", &Self::_tossInterval)
        .Field("aimMask", &Self::_aimMask)
        .Field("aimRange", &Self::_aimRange)
        .Field("tossDelay", &Self::_tossDelay);
}

// The camera and the guests are optional: without them a toss follows the wad's own forward, and
// nobody is told. The pool is used unchecked.
void MoneyPack::Inject(Container& services) {
    services.Fill(_pickupPooling);
    _persistentUpdateService = services.TryResolve<PersistentUpdateService>();
    _actorsContainer = services.TryResolve<ActorsContainer>();
    _playerCamera = services.TryResolve<PlayerCamera>();
}

// A flick still waiting out its delay is dropped here, with neither a bill nor an event.
void MoneyPack::OnDisable() {
    _tossRoutine.Stop();
    _dragFxCor.Stop();
}

void MoneyPack::StartTossing() {
    // A second start during a use changes nothing, so neither the delay nor the rhythm begins
    // again.
    if (!_tossRoutine.IsRunning()) _tossRoutine = StartRoutine(Tossing());
}

void MoneyPack::StopTossing() {
    _tossRoutine.Stop();
    _tossRoutine = {};
}

Routine MoneyPack::Tossing() {
    co_await Seconds(_tossDelay);
    for (;;) {
        // Aimed afresh for each bill, so the stream follows the crosshair. With a delay of 0 and
        // an interval of 0.3, bills leave at about 0, 0.3 and 0.6 seconds.
        const Vec3 aim = AimDirection(*_topMoneySpawnPoint);
        PlayFx(_multiMoneyDropFx);
        SpawnMoney(*_topMoneySpawnPoint, aim);
        OnMoneySlide();
        co_await Seconds(_tossInterval);
    }
}

Vec3 MoneyPack::AimDirection(const SceneObject& origin) const {
    const Ray aim = _playerCamera ? _playerCamera->ScreenCenterToRay() : Ray{Owner().Position(), Owner().Forward()};
    // The ray starts at the camera but the bill at `origin`, so a hit becomes a direction measured
    // from there. If the hit lies on `origin` itself the result is zero, and the bill gets no
    // push.
    if (const std::optional<RaycastHit> hit = Physics::Raycast(aim, _aimRange, {_aimMask, Triggers::Ignore}))
        return NormalizedOrZero(hit->point - origin.Position());
    return aim.direction;
}

void MoneyPack::SpawnMoney(const SceneObject& spawnPoint, Vec3 launch) {
    const Ref<PickupPoolingItem> item = _pickupPooling->TryGet(_moneySingleType, true);
    // With no bill to launch, the guests are not told either.
    if (!item) return;
    SceneObject& bill = item->Owner();
    const Ref<MoneySingle> single = bill.GetComponent<MoneySingle>();
    // Collisions go off before the bill is moved to the wad, where it could touch at once.
    if (single) single->LeavePack();
    bill.SetWorldPose(spawnPoint.WorldPose());
    // A bill that lived out its time was shrunk to zero before it was switched off.
    bill.SetLocalScale(Vector::One);
    const Ref<Pickup> pickup = bill.GetComponent<Pickup>();
    const Ref<PhysicsBody> body = pickup   ? pickup->RootBody()
                                  : single ? single->Rigidbody().As<PhysicsBody>()
                                           : nullptr;
    if (body) {
        // The physics body takes the pose as well, and its speeds are cleared so that no earlier
        // flight adds to the impulse.
        body->Teleport(spawnPoint.WorldPose());
        body->SetVelocity({});
        body->SetAngularVelocity({});
        // The length of `launch` counts: a toss passes a unit direction, a flick its drag in
        // metres, so a brush of 0.5 m pushes half as hard as a toss.
        body->AddForce(launch * _spawnSingleMoneyForceMul, ForceMode::Impulse);
    }
    NotifyActors(spawnPoint.Position(), NormalizedOrZero(launch));
}

void MoneyPack::NotifyActors(Vec3 origin, Vec3 direction) {
    if (LengthSquared(direction) <= SmallestPositive || !_actorsContainer) return;
    for (const Ref<Actor>& actor : _actorsContainer->Actors()) {
        if (!actor) continue;
        const SceneObject& body = actor->MoveableTransform();
        const Vec3 flat{body.Position().x - origin.x, 0, body.Position().z - origin.z};
        const float distanceSquared = LengthSquared(flat);
        // Besides the radius, this drops a guest standing exactly at the origin, for whom the
        // division below would have no direction.
        if (distanceSquared > Square(_npcDetectionRadius) || distanceSquared <= SmallestPositive) continue;
        const Vec3 toActor = flat / std::sqrt(distanceSquared);
        // `direction` keeps its vertical part while `toActor` is flat, so steep throws score
        // lower: straight at a guest but 60 degrees down gives 0.5 and passes a threshold of 0.3,
        // 80 degrees gives 0.17 and fails.
        if (Dot(direction, toActor) < _npcDetectionDotThreshold) continue;
        const Vec3 facing = NormalizedOrZero({body.Forward().x, 0, body.Forward().z});
        // Facing is negated because `toActor` points away from the origin: a guest looking
        // straight back at it scores 1.
        if (Dot(-facing, toActor) < _npcDetectionDotThreshold) continue;
        const Ref<StateMachineModule> machine = actor->TryGetModule<StateMachineModule>();
        if (!machine || machine->IsCurrentStateHighPriority() || !machine->CanChangeTo(ActorStates::MoneyReaction))
            continue;
        if (machine->IsState(ActorStates::MoneyReaction)) {
            if (auto* cheer = dynamic_cast<IMoneyReaction*>(machine->CurrentState().Get()))
                cheer->RefreshReactionTimer();
        } else {
            machine->ChangeState(ActorStates::MoneyReaction);
        }
    }
}

bool MoneyPack::CanSpawn(const Collision& collision) const {
    return collision.otherCollider && _spawnMoneyMask.Contains(collision.otherCollider->Owner().Layer());
}

void MoneyPack::OnCollisionEnter(const Collision& collision) {
    // A touch that begins while a flick is still waiting leaves the start alone.
    if (CanSpawn(collision) && !_dragFxCor.IsRunning()) _dragStartPos = collision.otherCollider->Owner().Position();
}

// The start stays as it was: an end without a new start measures from the old one.
void MoneyPack::OnCollisionExit(const Collision& collision) {
    // A thing switched off, as a bottle that breaks on the pack is hidden far beneath the floor, went away rather than
    // brushed across it: measured to where it went, its touch would fling a bill off at a hundred metres a second.
    if (!CanSpawn(collision) || !collision.otherCollider->IsActiveAndEnabled()) return;
    const Vec3 touching = collision.otherCollider->Owner().Position();
    const Vec3 drag = touching - _dragStartPos;
    // Both sides are squared: at 0.03 a drag must exceed about 0.17 m, so 0.2 m (0.04) flicks and
    // 0.15 m (0.0225) does not.
    if (LengthSquared(drag) <= _minDeltaMagnitude) return;
    // A newer brush replaces the one still waiting, so the two give one bill.
    _dragFxCor.Stop();
    const Vec3 up = NormalizedOrZero(Owner().Up());
    const Ref<SceneObject> from =
        Dot(up, touching - Owner().Position()) > 0 ? _topMoneySpawnPoint : _bottomMoneySpawnPoint;
    _dragFxCor = StartRoutine(Flick(from, drag));
}

// Both parameters are taken by value, as the routine outlives the collision call that starts it.
Routine MoneyPack::Flick(Ref<SceneObject> spawnPoint, Vec3 launch) {
    co_await Seconds(0.05f);
    if (spawnPoint) SpawnMoney(*spawnPoint, launch);
    OnMoneySlide();
    _dragFxCor = {};
}

void MoneyPack::PlaySingleFx(Vec3 direction) {
    if (!_moneyDropFx) return;
    // Without a usable direction the effect keeps the rotation it had.
    if (LengthSquared(direction) > Square(VectorEpsilon)) _moneyDropFx->Owner().SetRotation(LookRotation(direction));
    PlayFx(_moneyDropFx);
}

void MoneyPack::PlayMultiFx(Vec3) { PlayFx(_multiMoneyDropFx); }
void MoneyPack::PlayDelayedMultiFx(Vec3) { PlayFx(_multDelayedMoneyDropFx); }

void MoneyPackAdapter::Describe(Schema<MoneyPackAdapter>& schema) {
    schema.Extends<GadgetTriggerAdapter>().Field<Ref<MoneyPack>, MoneyPackAdapter>("moneyPack",
                                                                                   &MoneyPackAdapter::_gadget);
}

}  // namespace fernwick
