/*
 * Runs a fight with a gun that falls back on fists. The step routine arms the guest through Arm,
 * or passes the target to the fist fight when that fails, then squares up and loops: pause, close
 * in, face the target, and shoot or strike according to distance. OnUpdateState moves the approach
 * point and runs the clocks alongside that loop. `_pistol` is shared by all of them and turns null
 * when the gun is taken, which changes how near the guest walks and stops the shots.
 */
#include "game/guests/fights/ActorShotState.h"

#include <limits>

#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/locomotion/PathCalculator.h"
#include "game/actors/sitting/SittingModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/grab/pool/PickupPoolingItem.h"
#include "game/guests/fights/ActorFightState.h"
#include "game/guests/fights/FightCreator.h"
#include "game/player/damage/IShootable.h"
#include "game/progress/activity/MinigameActivityService.h"

namespace fernwick {

namespace {
using States = ActorAnimatorFields::States;
constexpr int UpperBody = 1;
// Handed to StartBlow, which uses it only for a target whose head is below the ground threshold.
constexpr int GroundAttackList[] = {States::ATTACK_LOY_KICK_R, States::KICK_LEFT, States::KICK_RIGHT};
/// How far behind the muzzle the second ray starts, to catch a gun poked through a wall.
constexpr float MuzzleBackOffset = 0.5f;
}  // namespace

void ShootData::Describe(Schema<ShootData>& schema) {
    schema.Field("shotType", &ShootData::shotType).Field("shotPoint", &ShootData::shotPoint);
}

void ActorShotState::Describe(Schema<ActorShotState>& schema) {
    // The base leaves hitDamage out of its own fields, so it is listed here.
    schema.Extends<ActorFightStateBase>()
        .Field("hitDamage", &ActorShotState::_hitDamage)
        .Field("stopAndShootDistance", &ActorShotState::_stopAndShootDistance)
        .Field("shotType", &ActorShotState::_shotType)
        .Field("shootDatas", &ActorShotState::_shootDatas)
        .Field("obstacleLayerMask", &ActorShotState::_obstacleLayerMask)
        .Field("offsetObstacleLayerMask", &ActorShotState::_offsetObstacleLayerMask)
        .Field("oneShotKill", &ActorShotState::_oneShotKill)
        .Field("closeHitDistance", &ActorShotState::_closeHitDistance)
        .Field("farHitDistance", &ActorShotState::_farHitDistance)
        .Field("closeHitChance", &ActorShotState::_closeHitChance)
        .Field("farHitChance", &ActorShotState::_farHitChance)
        .Field("maxShootingRange", &ActorShotState::_maxShootingRange);
}

void ActorShotState::Inject(Container& services) {
    ActorFightStateBase::Inject(services);
    services.Fill(_pickupHoldModule);
}

void ActorShotState::OnInitializeState() {
    for (size_t i = 0; i < _shootDatas.size(); ++i) {
        // An entry without a type is only reported; the state is still initialised.
        if (!_shootDatas[i].shotType) Log::Error("{} has no shot type in its shot {}", Owner().Path(), i);
    }
    ActorFightStateBase::OnInitializeState();
}

float ActorShotState::HorizontalRootDistance() const {
    // From the root itself, while ReachDistance starts at the cone origin; the two agree when the
    // origin offset is 0.
    return Length(Flat(_fightTarget->Head()->Position() - _animatorModule->Root().Position()));
}

// Normalised, unlike FacingValue, so distance plays no part: the result is the cosine of the angle
// to the target, and 0.5 means within 60 degrees.
float ActorShotState::NormalisedFacing() const {
    return Dot(Normalized(Flat(_fightTarget->Head()->Position() - GetConeOrigin())), _animatorModule->Root().Forward());
}

// Losing the gun in mid-fight takes effect on the next call, and the guest then closes in to
// striking reach.
float ActorShotState::StopDistance() const { return _pistol ? _stopAndShootDistance : _attackDistanceToPlayer; }

// Falls or rises evenly between two distances and is flat outside them. With 0.9 at 2 m and 0.1 at
// 10 m, a target at 6 m gives t 0.5 and a chance of 0.5, and one at 20 m still 0.1. Equal
// distances would divide by zero, so they give the close chance.
float ActorShotState::HitChance(float distance) const {
    const float t = _closeHitDistance == _farHitDistance
                        ? 0
                        : Clamp01((distance - _closeHitDistance) / (_farHitDistance - _closeHitDistance));
    return _closeHitChance + t * (_farHitChance - _closeHitChance);
}

bool ActorShotState::TryTransitionToThrow() {
    if (!_fightTarget || !PlayerHidesInJanitorRoom()) return false;
    ChangeToThrow();
    return true;
}

void ActorShotState::OnStartState() {
    BeginFight();
    if (_headIKModule) {
        _headIKModule->SetBodyWeight(1);
        _headIKModule->SetHeadWeight(0.1f);
    }
}

// True only with a gun in hand and its drop listened to. Any false sends the step routine to the
// fist fight.
bool ActorShotState::Arm() {
    _pickupHoldModule->HideEverything();
    // Its gun was taken, and it has not had its outrage yet.
    const Ref<StateMachineModule> machine = StateMachine();
    // The first test matters for a guest with neither a fight state nor a disarmed one: two nulls
    // compare equal, and it would never draw.
    if (machine->FightState() &&
        machine->FightState() == machine->GetStateById(static_cast<int>(ActorStates::Disarmed)))
        return false;
    // Cleared first, so a hand point from an earlier fight is not used when no entry matches; of
    // several that match, the first counts.
    _shotPoint = nullptr;
    for (const ShootData& data : _shootDatas) {
        if (data.shotType == _shotType) {
            _shotPoint = data.shotPoint;
            break;
        }
    }
    Ref<PickupPoolingItem> item;
    // The order counts: the point is dereferenced by the call, and the item is filled in by it.
    if (!_shotPoint || !_pickupHoldModule->HoldPickup(_shotType, *_shotPoint, item, false) || !item) return false;
    _pistol = item->GetComponent<IGunShootable>();
    if (!_pistol) {
        // A pickup that cannot shoot is put away again, so the fist fight does not start with it
        // in hand.
        _pickupHoldModule->HidePickup(*_shotPoint);
        return false;
    }
    _shotPickup = item;
    _pickupHoldModule->OnDropPickup.Add(this, &ActorShotState::OnPistolDropped);
    return true;
}

// Taken from its hand, the gun is the player's now and the guest never fires it again; it fights on with its fists,
// startled back into this fight or not. Its next fight begins with its outrage, after which it draws another: the
// outrage, not the end of this fight, picks its fight again, since the player's taking the gun is itself what ends
// this one.
void ActorShotState::OnPistolDropped(PickupPoolingItem& item) {
    // Other things dropped during the fight do not disarm the guest.
    if (&item != _shotPickup.Get()) return;
    _pickupHoldModule->OnDropPickup.Remove(this, &ActorShotState::OnPistolDropped);
    _shotPickup = nullptr;
    _pistol = nullptr;
    // A guest that cannot go to the disarmed state still loses the gun, but `_disarmed` stays
    // false and the end of the fight picks its next fight state at random.
    if (!StateMachine()->CanChangeTo(ActorStates::Disarmed)) return;
    StateMachine()->SetFightState(StateMachine()->GetStateById(static_cast<int>(ActorStates::Disarmed)));
    _disarmed = true;
}

Routine ActorShotState::StepByStep() {
    const Ref<StateMachineModule> machine = StateMachine();
    // The listener added by BeginFight hears only of changes, so a game that is already running
    // has to be asked for here.
    if (_minigameActivity && _minigameActivity->IsAnyMinigameActive() && IsAgainstPlayer()) {
        FightCreator::ReturnToRoutine(*machine);
        co_return;
    }
    if (TryTransitionToThrow()) co_return;

    if (!Arm()) {
        const Ref<StateBase> fight = machine->GetStateById(static_cast<int>(ActorStates::ActorFight));
        if (auto* fightState = dynamic_cast<ActorFightState*>(fight.Get()); fightState && _fightTarget)
            fightState->UpdateFightTarget(_fightTarget);
        machine->ChangeState(ActorStates::ActorFight);
        co_return;
    }

    // `ready` tells a finished SquareUp from one that gave up, in which case the state has been
    // left and nothing more may be done.
    bool ready = false;
    co_await SquareUp(States::PISTOL_POSE, ready);
    if (!ready) co_return;
    co_await Seconds(1);

    // Each round ends in a shot, a blow or another try, and the timer is looked at again before
    // the next one.
    while (true) {
        if (TimerRunOut()) {
            FightCreator::ReturnToRoutine(*machine);
            co_return;
        }
        co_await Seconds(Random::Range(_attackPeriod.x, _attackPeriod.y));

        // Waits for the guest to slow down, unless it is already near enough or out of time. The
        // target is tested on each pass because the distance below reads its head.
        while (Length(_locomotion->Velocity()) >= _actorVelocityForAttackLessThan) {
            if (TargetGone()) {
                FightCreator::ReturnToRoutine(*machine);
                co_return;
            }
            if (TimerRunOut() || HorizontalRootDistance() <= StopDistance()) break;
            co_await NextFrame();
        }
        co_await NextFrame();

        if (TargetGone()) {
            FightCreator::ReturnToRoutine(*machine);
            co_return;
        }
        // A target that no path reaches is shot at from where the guest stands.
        while (!TimerRunOut() && _locomotion->GetPathCalculator()->IsPathReachable(2) &&
               HorizontalRootDistance() > StopDistance())
            co_await NextFrame();

        if (TargetGone()) {
            FightCreator::ReturnToRoutine(*machine);
            co_return;
        }
        while (!TimerRunOut() && NormalisedFacing() < _attackDotToPlayer) co_await NextFrame();
        // Comes after the facing wait, so the time spent walking up does not count against the
        // fight's length.
        StartTimerOnce();

        // With the default reach of 1 m, a head 0.9 m away gets a blow and one at 3 m a shot,
        // provided the shooting range is at least 3. Beyond that range the round starts over
        // without firing.
        if (ReachDistance() > _attackDistanceToPlayer) {
            if (ReachDistance() > _maxShootingRange) {
                co_await NextFrame();
                continue;
            }
            _animatorModule->CrossFadeInFixedTime(States::FIGHT_POSE, 0.1f);
            // The gun may have been taken during any of the waits above, so it is tested right
            // before use.
            if (_pistol && _fightTarget) Shoot();
            co_await Seconds(0.1f);
            _animatorModule->CrossFadeInFixedTime(States::PISTOL_POSE, 0.2f);
            continue;
        }

        if (!_fightTarget || TimerRunOut()) {
            FightCreator::ReturnToRoutine(*machine);
            co_return;
        }
        // The blow does its damage through OnAttack during the wait below; only its length is
        // needed here.
        const float duration = StartBlow(GroundAttackList).second;
        co_await Seconds(duration);

        _animatorModule->SetLayerWeight(UpperBody, 1);
        _animatorModule->CrossFadeInFixedTime(States::PISTOL_POSE, 0.1f);
        // If the state was left during the blow, EndFight has already stopped the walk, and
        // BeginWalk would set the guest off again.
        if (machine->CurrentState() != this) co_return;
        _locomotion->SetRootMotion(false);
        BeginWalk();
    }
}

// Needs both a gun and a target with a head, as nothing here checks for them.
void ActorShotState::Shoot() {
    const SceneObject& muzzle = _pistol->ShotOrigin();
    const Vec3 origin = muzzle.Position();
    const Vec3 aim = _fightTarget->Head()->Position();
    const float distance = Length(aim - origin);
    // With the muzzle exactly at the head there is no direction to divide out.
    if (distance <= 0) return;
    const Vec3 direction = (aim - origin) / distance;
    // Two rays with different results: an obstacle on this one withholds the damage but lets the
    // gun fire, while a hit on the next one returns before anything happens. For a target 3 m away
    // the second ray is 3.5 m long, so both end at the head.
    const bool blocked =
        Physics::Raycast({origin, direction}, distance, {_obstacleLayerMask, Triggers::Ignore}).has_value();
    // The muzzle through a wall, as when the guest stands against one: no shot at all.
    if (Physics::Raycast({origin - muzzle.Forward() * MuzzleBackOffset, direction}, distance + MuzzleBackOffset,
                         {_offsetObstacleLayerMask, Triggers::Ignore}))
        return;
    if (!blocked && Random::Value() <= HitChance(distance))
        _fightTarget->OnTakeDamage(_oneShotKill ? std::numeric_limits<float>::max() : _hitDamage);
    // Fired at the head even when the roll failed or the way was blocked; the roll settles only
    // the damage dealt above.
    _pistol->Shoot(direction, _obstacleLayerMask, true);
}

// SquareUp calls this once by hand as well. With a shooting distance of 5 and a target 8 m off,
// the approach point lies 5 m short of the head; at 3 m it keeps 3, which is about where the guest
// already stands. When CountDown gives up, the state has been left and no point is placed.
void ActorShotState::OnUpdateState(float deltaTime) {
    if (TargetGone() || TryTransitionToThrow()) return;
    if (_headIKModule) {
        _headIKModule->SetBodyWeight(1);
        _headIKModule->SetHeadWeight(0.1f);
    }
    // Armed, it walks no nearer than it shoots from, and within that stands its ground, turning to the target.
    if (CountDown(deltaTime))
        PlaceApproachPoint(_pistol ? std::min(_stopAndShootDistance, HorizontalRootDistance()) : _distanceToPlayer);
}

void ActorShotState::OnEndState() {
    // Taken off before the pickup is hidden, so nothing done to it below can count as the gun
    // being taken.
    _pickupHoldModule->OnDropPickup.Remove(this, &ActorShotState::OnPistolDropped);
    _shotPickup = nullptr;
    // Reads the flag and clears it in one go. A guest that was disarmed keeps the fight state set
    // in OnPistolDropped; any other draws a new one at random for next time.
    if (!std::exchange(_disarmed, false)) StateMachine()->SetRandomFightState();
    _pistol = nullptr;
    if (_shotPoint) _pickupHoldModule->HidePickup(*_shotPoint);
    EndFight();
    if (_headIKModule) {
        _headIKModule->SetBodyWeight(-1);
        _headIKModule->SetHeadWeight(-1);
    }
}

}  // namespace fernwick
