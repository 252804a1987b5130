/*
 * Supplies the steps from which a state that makes a stain is built: choose a stain, walk up to
 * it, spawn it and let it grow while a hint shows the progress. TakeStain has to succeed first,
 * because the later steps use _targetDirt without testing it. MakeStain runs the final part in
 * order, and EndRun clears up a run that ended at any point. The stain's own object doubles as the
 * world point that the guest holds, so others keep away from it.
 */
#include "game/guests/messes/ActorStainStateBase.h"

#include "engine/navigation/Navigation.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/activities/ActorKorral.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/messes/dirt/DirtsLogic.h"
#include "game/progress/tutorial/ITutorialState.h"

namespace fernwick {

namespace {

constexpr float Crossfade = 0.2f;
const Vec3 HintOffset{0, 0.3f, 0};
constexpr float GroundTolerance = 0.05f;  ///< Metres off the walkable ground that a stand point may lie.

}  // namespace

void ActorStainStateBase::Describe(Schema<ActorStainStateBase>& schema) {
    schema.Extends<StateBase>().Field("animationDuration", &ActorStainStateBase::_animationDuration);
}

void ActorStainStateBase::Inject(Container& services) {
    services.Fill(_actorKorral, _locomotionAnimator, _worldPoints, _dirtsLogic, _animatorModule);
    _tutorial = services.TryResolve<ITutorialState>();
    _voice = services.TryResolve<VoicelineModule>();
}

// Guests make no stains during the tutorial; without a tutorial service there is nothing to forbid
// it.
bool ActorStainStateBase::CanEnter() const { return !_tutorial || !_tutorial->IsTutorial(); }

void ActorStainStateBase::OnDestroy() {
    _scaleTweener.Kill();
    // The move point is created without a parent, so it would outlive the guest if it were not
    // destroyed here.
    if (_movePoint) _movePoint->Destroy();
}

bool ActorStainStateBase::IsWithinReach(const Dirt& dirt) const {
    const Ref<ActorKorral> korral = _actorKorral->TryGetModule<ActorKorral>();
    // A guest without an ActorKorral, or with no areas listed, may go to any stain. With areas
    // listed, a stain that lies in none of them is out of reach.
    if (!korral || korral->MoveableAreas().empty()) return true;
    return std::ranges::any_of(_dirtsLogic->DirtByAreas(), [&](const DirtByArea& area) {
        return area.Holds(dirt) && std::ranges::count(korral->MoveableAreas(), area.Zone()) > 0;
    });
}

bool ActorStainStateBase::TakeStain(DirtType type) {
    Actor& actor = *_actorKorral;
    // A spot that another guest is on the way to is theirs, and a guest kept to some rooms finds one only there.
    _targetDirt = _dirtsLogic->FindUseableDirtForActor(
        actor.MoveableTransform().Position(), type,
        [&](const Dirt& dirt) { return !_worldPoints->IsPointBussy(&dirt.Owner()) && IsWithinReach(dirt); });
    // On failure _targetDirt is left empty and no point is taken, so the caller has nothing to
    // give back.
    if (!_targetDirt) return false;
    _worldPoints->TakePoint(actor, _targetDirt->Owner());
    return true;
}

SceneObject& ActorStainStateBase::PlaceMovePoint(float standOff, const std::string& name) {
    if (!_movePoint) _movePoint = SceneObject::Create(name);
    const SceneObject& point = _targetDirt->Owner();
    _movePoint->SetPosition(point.Position());
    _movePoint->SetRotation(point.Rotation());
    const Vec3 toStain = point.Position() - _animatorModule->Owner().Position();
    // The guest stops standOff short of the stain on its own side. With the guest at z 0, the
    // stain at z 5 and a standOff of 0.6, it stands at z 4.4 and faces the stain. The length test
    // avoids normalizing a zero vector when both are in the same place.
    Vec3 dir = Length(toStain) > 0.00001f ? Normalized(toStain) : Vector::Zero;
    Vec3 stand = point.Position() - dir * standOff;
    // Short of a stain by a high table, that spot may lie under the table's top, off the walkable ground, where a
    // guest walking up to it would put its chest through the top: it stands on the nearest ground instead, facing
    // the stain.
    if (const std::optional<NavPoint> ground = Navigation::Nearest(stand, {.maxDistance = standOff * 2});
        ground && FlatDistance(ground->position, stand) > GroundTolerance) {
        // Only the ground's x and z are used, the height stays as computed. The direction has to
        // be worked out anew, since seen from the shifted spot the stain lies another way.
        stand = WithY(ground->position, stand.y);
        const Vec3 toStainFromGround = Flat(point.Position() - stand);
        if (Length(toStainFromGround) > 0.00001f) dir = Normalized(toStainFromGround);
    }
    _movePoint->SetPosition(stand);
    _movePoint->SetRotation(LookRotation(dir, Vector::Up));
    return *_movePoint;
}

Routine ActorStainStateBase::WalkTo(SceneObject& target, float standOff) {
    bool gaveUp = false;
    // The walk may end without arriving; gaveUp tells the two endings apart after the wait.
    co_await WalkOrGiveUp(
        _locomotionAnimator,
        _locomotionAnimator->MoveTo(target, LocomotionType::Default, PathfindingType::OnStart, true, false, -1, true),
        &gaveUp);
    _locomotionAnimator->Stop();
    // It cannot hold it any longer than it could have walked there: the mess is made here, among those who kept it.
    if (gaveUp) BringStainHere(standOff);
}

void ActorStainStateBase::BringStainHere(float standOff) {
    SceneObject& stain = _targetDirt->Owner();
    const SceneObject& body = _actorKorral->MoveableTransform();
    const Vec3 feet = body.Position();
    const Vec3 forward = Flat(body.Forward());
    // The stain is meant to land standOff in front of the feet. A body facing straight up or down
    // has no forward on the ground, and the feet are used instead.
    Vec3 at = Length(forward) > 0.00001f ? feet + Normalized(forward) * standOff : feet;
    // The extra 0.1 keeps the search radius above zero even for a standOff of 0. If the nearest
    // ground is more than 0.05 metres from the spot, as with a wall in front, the stain goes to
    // the feet, where the guest is already standing.
    if (const std::optional<NavPoint> ground = Navigation::Nearest(at, {.maxDistance = standOff * 2 + 0.1f});
        !ground || FlatDistance(ground->position, at) > GroundTolerance)
        at = feet;
    // Only the place on the ground changes; the stain keeps its own height.
    stain.SetPosition(WithY(at, stain.Position().y));
}

Vec3 ActorStainStateBase::SpawnShrunk() {
    _dirtsLogic->SpawnDirt(_targetDirt);
    SceneObject& stain = _targetDirt->Owner();
    // The scale is read before it is zeroed, as this is the only record of the size that
    // StartGrowing has to reach.
    const Vec3 fullScale = stain.LocalScale();
    stain.SetLocalScale(Vector::Zero);
    return fullScale;
}

void ActorStainStateBase::StartGrowing(Vec3 fullScale, float duration) {
    _scaleTweener = Tweens::Scale(_targetDirt->Owner(), fullScale, duration);
}

void ActorStainStateBase::StartHint() {
    _isHintActive = true;
    OnStateStarted(HintSpawnData{*_targetDirt, nullptr, HintOffset, std::nullopt});
}

Routine ActorStainStateBase::CountDown(float duration) {
    // Reports progress after each frame's time is taken off: of 4 seconds, 1 gone gives 0.25. A
    // duration of zero or less skips the loop, so the division never meets a zero.
    for (float remaining = duration; remaining > 0; co_await NextFrame()) {
        remaining -= Time::DeltaTime();
        OnStateUpdated(std::max(0.0f, 1 - remaining / duration));
    }
}

void ActorStainStateBase::FinishHint() {
    // Clearing the flag keeps EndRun from announcing the end a second time.
    OnStateEnded();
    _isHintActive = false;
}

void ActorStainStateBase::EndRun() {
    // Still set only if the run was cut off between StartHint and FinishHint, so whoever shows the
    // hint hears of its end in that case as well.
    if (_isHintActive) {
        _isHintActive = false;
        OnStateEnded();
    }
    // Cut short, the stain keeps the size it had got to.
    _scaleTweener.Kill();
    _scaleTweener = {};
    if (_voice) _voice->StopManagedVoiceline();
    // After a full run MakeStain has released the point already; this call is for the runs that
    // never got so far.
    _worldPoints->ReleasePoint(*_actorKorral);
}

void ActorStainStateBase::CrossFade(int32_t state) { _animatorModule->CrossFadeInFixedTime(state, Crossfade); }

Routine ActorStainStateBase::MakeStain(int32_t clip) {
    CrossFade(clip);
    // The stain is spawned at scale zero before the hint and the growth start, so it does not
    // flash up at full size.
    const Vec3 fullScale = SpawnShrunk();
    StartHint();
    StartGrowing(fullScale, _animationDuration);
    // The growth and the countdown share one duration, so the stain reaches its full size as the
    // hint's progress fills up.
    co_await CountDown(_animationDuration);

    FinishHint();
    // The point is given back before the next activity is chosen, so the guest does not go into it
    // still holding the stain.
    _worldPoints->ReleasePoint(*_actorKorral);
    CrossFade(ActorAnimatorFields::States::STRAFE);
    co_await NextFrame();
    StateMachine()->NextActicityState();
}

}  // namespace fernwick
