/*
 * Gives the billiard player's states their common tools: the cue in hand, the clip player, the
 * walk to a shooting spot and the stroke. A state calls HoldCue when it starts and HideCue when it
 * ends, and between them walks and plays clips from its routine. The stroke runs apart from that
 * routine, as a handler that the shooting states attach to the animator's event. It aims afresh
 * from where the balls lie at that moment, not from where they lay when he set out.
 */
#include "game/minigames/billiards/guest/BilliardistState.h"

#include "engine/physics/RigidBody.h"
#include "game/actors/animation/AnimatorEventListener.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/holding/PickupHoldModule.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/guests/going/GoingStates.h"
#include "game/guests/points/ActorWorldPoints.h"
#include "game/minigames/billiards/balls/BilliardBall.h"
#include "game/minigames/billiards/balls/MainBilliardBall.h"
#include "game/minigames/billiards/table/BilliardLogic.h"

namespace fernwick {

namespace {
// Used both for the fade and for asking how long the clip lasts, so that the two agree.
constexpr float Crossfade = 0.5f;
/// The least cosine between his line to the cue ball and the cue ball's line to a ball that he would aim at.
constexpr float AimCone = 0.7f;
}  // namespace

void BilliardistState::Describe(Schema<BilliardistState>& schema) {
    schema.Extends<IdleStateBase>()
        .Required("cuePoint", &BilliardistState::_cuePoint)
        .Required("cueType", &BilliardistState::_cueType)
        .Field("hitForce", &BilliardistState::_hitForce);
}

void BilliardistState::Inject(Container& services) {
    IdleStateBase::Inject(services);
    services.Fill(_pickupHoldModule, _locomotion, _animatorModule);
    // Services got by TryResolve may be absent, so the states test these members before they use
    // them.
    _headIKModule = services.TryResolve<HeadIKModule>();
    _bodyReferences = services.TryResolve<BodyReferencesModule>();
    _worldPoints = services.TryResolve<ActorWorldPoints>();
    _billiardLogic = services.TryResolve<BilliardLogic>();
    _voicelineModule = services.TryResolve<VoicelineModule>();
    _animatorEventListener = services.TryResolve<AnimatorEventListener>();
    _mainBall = services.TryResolve<MainBilliardBall>();
}

void BilliardistState::OnInitializeState() { IdleStateBase::OnInitializeState(); }

// Without a table in the services these states can't be entered at all.
bool BilliardistState::CanEnter() const { return _billiardLogic && !_billiardLogic->IsEventLocked(); }

Ref<CueActorPoint> BilliardistState::CuePoint() const {
    return _bodyReferences ? _bodyReferences->CueActorPoint() : nullptr;
}

void BilliardistState::HoldCue() {
    // One cue at a time: a second call changes nothing until HideCue has emptied the member.
    if (_pickupPoolingItem) return;
    _pickupPoolingItem = _pickupHoldModule->HoldPickupStill(_cueType, *_cuePoint);
}

void BilliardistState::HideCue() {
    _pickupHoldModule->HidePickup(*_cuePoint);
    _pickupPoolingItem = nullptr;
}

float BilliardistState::Play(int state) {
    _animatorModule->CrossFadeInFixedTime(state, Crossfade);
    return _animatorModule->GetStateDuration(state, Crossfade);
}

bool BilliardistState::IsCueBallPlayable() const {
    return _mainBall && _mainBall->Ball() && _mainBall->Ball()->IsUseableForActor();
}

// The spot is an out parameter, emptied first, so that a caller sees an empty one on every path
// that fails.
Routine BilliardistState::WalkToShootingSpot(Ref<SceneObject>& spot) {
    spot = nullptr;
    if (!_worldPoints || !_mainBall || !_mainBall->Ball()) co_return;
    float distance = 0;
    std::vector<Ref<SceneObject>> free;
    for (const Ref<SceneObject>& point : _worldPoints->FindTypePoints(WorldPointType::BilliardistHit)) {
        if (point && !_worldPoints->IsPointBussy(point.Get())) free.push_back(point);
    }
    const Ref<SceneObject> nearest =
        _worldPoints->GetNearestPoint(_mainBall->Ball()->Owner().Position(), free, distance);
    // Being nearest is not enough: TakePoint has the last word, and its result, not the nearest
    // point, is what he walks to.
    spot = nearest ? _worldPoints->TakePoint(*_actor, nearest) : nullptr;
    if (!spot) {
        // Every spot is taken: he tries again a frame later.
        co_await NextFrame();
        co_return;
    }
    // Kept from the table, he strikes no ball from where he stands: the spot is let go, and he is without one.
    bool arrived = false;
    co_await WalkToPoint(_locomotion, *spot, *_worldPoints, *_actor, arrived);
    if (!arrived) spot = nullptr;
}

// Starts with his own line to the cue ball as the direction, and swaps it for the line from the
// cue ball to an object ball when one lies closer to his line than the cone allows. With 0.7 that
// is about 45 degrees: balls at cosines 0.6, 0.8 and 0.95 leave the last one chosen. With none in
// the cone he plays straight ahead.
void BilliardistState::OnHitBillardBall() {
    if (!_mainBall || !_mainBall->Ball() || !_billiardLogic) return;
    BilliardBall& cueBall = *_mainBall->Ball();
    const Vec3 from = _animatorModule->Owner().Position();
    const Vec3 toBall = Flat(cueBall.Owner().Position() - from);
    const Vec3 line = Length(toBall) < 1e-5f ? Vec3(0) : Normalized(toBall);
    Vec3 direction = line;
    float best = AimCone;
    for (const Ref<BilliardBall>& candidate : _billiardLogic->PointBilliardBalls()) {
        if (!candidate || !candidate->IsUseableForActor()) continue;
        const Vec3 toCandidate = candidate->Owner().Position() - cueBall.Owner().Position();
        // A ball on the cue ball's own spot gets a zero line and so an alignment of 0, below the
        // cone. The cue ball would drop out the same way if it were in the list.
        const Vec3 aim = Length(toCandidate) < 1e-5f ? Vec3(0) : Normalized(toCandidate);
        const float alignment = Dot(line, aim);
        if (alignment > best) {
            best = alignment;
            direction = aim;
        }
    }
    // OnShot has to follow this test, since the game state takes it as proof that the stroke was
    // played.
    if (!cueBall.IsUseableForActor()) return;
    OnShot();
    if (cueBall.Rigidbody()) cueBall.Rigidbody()->AddForce(direction * _hitForce, ForceMode::Force);
}

}  // namespace fernwick
