/*
 * Runs the boss's nagging from his approach to its outcome. OnStartState clears what the last nag
 * left and subscribes to blows, work, mini games, the tutorial and the stage areas; OnUpdateState
 * then keeps moving the target that the locomotion was sent to. StepByStep alternates pauses and
 * fits, and the event handlers mostly just set _shouldExit and _timedOut for it to read. With
 * _timedOut set he goes back to his current activity, otherwise he goes on to praise. OnEndState
 * takes back every subscription and pose, whichever way the state was left.
 */
#include "game/boss/nag/BossNagState.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/scene/Time.h"
#include "game/actors/animation/ActorAnimatorFields.h"
#include "game/actors/animation/AnimatorModule.h"
#include "game/actors/body/health/FightTarget.h"
#include "game/actors/body/hits/HitTrackingModule.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/face/expressions/EmotionsModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/ik/HeadIKModule.h"
#include "game/actors/locomotion/LocomotionAnimatorModule.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/actors/voice/VoiceIds.h"
#include "game/actors/voice/VoicelineModule.h"
#include "game/boss/monitor/PlayerActivityMonitor.h"
#include "game/guests/fights/FightCreator.h"
#include "game/player/damage/HitParam.h"
#include "game/progress/activity/MinigameActivityService.h"
#include "game/quests/bubble/SpeechBubbleService.h"
#include "game/quests/core/QuestSystem.h"
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

using States = ActorAnimatorFields::States;
// Seconds, as the fades are given in fixed time.
constexpr float Crossfade = 0.2f;
constexpr int GestureLayer = 1;
constexpr float DispleasureDurationFallback = 1;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

using Self = BossNagState;

void BossNagState::Describe(Schema<BossNagState>& schema) {
    schema.Extends<StateBase>()
        .Field("distanceToPlayer", &Self::_distanceToPlayer)
        .Field("actorVelocityForAttackLessThan", &Self::_actorVelocityForAttackLessThan)
        .Field("vectorFromPlayerLerpSpeed", &Self::_vectorFromPlayerLerpSpeed)
        .Field("attackDistanceToPlayer", &Self::_attackDistanceToPlayer)
        .Field("attackDotToPlayer", &Self::_attackDotToPlayer)
        .Field("displeasureAnimations", &Self::_displeasureAnimations)
        .Field("attackPeriod", &Self::_attackPeriod)
        .Field("nagBubbleHeight", &Self::_nagBubbleHeight)
        .Field("nagBubbleRightOffset", &Self::_nagBubbleRightOffset)
        .Field("nagBubblePoint", &Self::_nagBubblePoint)
        .Field("nagPhrases", &Self::_nagPhrases)
        .Field("hitsToTriggerFight", &Self::_hitsToTriggerFight)
        .Field("hitWindow", &Self::_hitWindow)
        .Field("maxNagDuration", &Self::_maxNagDuration)
        .Field("stationaryTurnSpeed", &Self::_stationaryTurnSpeed)
        .Field("stageAreaZoneType", &Self::_stageAreaZoneType)
        .Field("onStageDistanceToPlayer", &Self::_onStageDistanceToPlayer)
        .Field("onStageAttackDistanceToPlayer", &Self::_onStageAttackDistanceToPlayer)
        .Field("stageBoundaryOffset", &Self::_stageBoundaryOffset);
}

void BossNagState::Inject(Container& services) {
    services.Fill(_locomotion, _animatorModule, _emotions, _headIK, _attention, _hits, _voice, _monitor, _bubble,
                  _minigames, _distanceChecks, _actor);
    _questSystem = services.TryResolve<QuestSystem>();
    _fightCreator = services.TryResolve<FightCreator>();
    _bodyReferences = services.TryResolve<BodyReferencesModule>();
}

SceneObject& BossNagState::Root() const { return _animatorModule->Animator()->Owner(); }

void BossNagState::OnInitializeState() {
    // The target is made once and moved about by later nags. It keeps its own world pose under the
    // owner until OnUpdateState places it.
    if (!_target) {
        _target = SceneObject::Create("NagTarget");
        _target->SetParent(&Owner(), Keep::WorldPose);
    }
    // The player's distance agent is looked for on the main camera's object. If none is found,
    // TracksStage stays false and the stage plays no part.
    if (const Ref<Camera> camera = Camera::Main()) _playerAgent = camera->Owner().GetComponent<DistanceCheckAgent>();
}

// Zero stands for no player or no head as well as for standing right on him, so callers that need
// to tell these apart test _fightTarget first.
Vec3 BossNagState::FlatToPlayer() const {
    if (!_fightTarget || !_fightTarget->Head()) return Vector::Zero;
    return Flat(_fightTarget->Head()->Position() - Root().Position());
}

bool BossNagState::FacesPlayer() const {
    const Vec3 way = FlatToPlayer();
    // A zero way has no direction to normalize, so the boss counts as facing it. Otherwise the
    // default limit of 0.5 is the cosine of 60 degrees: a player up to 60 degrees to either side
    // of his forward is faced.
    if (Length(way) <= 0.00001f) return true;
    return Dot(Root().Forward(), Normalized(way)) >= _attackDotToPlayer;
}

void BossNagState::OnStartState() {
    // SetStationaryNag must have been called before this point, since the flag decides here
    // between standing still and walking, and OnEndState clears it again.
    if (_stationary) {
        _locomotion->Stop();
        _animatorModule->CrossFadeInFixedTime(States::STRAFE, Crossfade);
    } else {
        _locomotion->SetForceAlwaysPathfind(true);
    }
    _emotions->ChangeEmotion(FaceBlendshapes::Angry, EmotionsModule::Forever, 1);
    _headIK->SetHeadWeight(0.5f);
    _fightTarget = _fightCreator ? _fightCreator->PlayerFightTarget() : nullptr;
    if (_fightTarget) {
        _attention->LockTarget(_fightTarget->EyeTarget());
        const Vec3 way = FlatToPlayer();
        // Starts the smoothed direction at the true one, so that the first target already lies on
        // the boss's own side of the player instead of swinging in from the last nag's direction.
        _vectorFromPlayer = Length(way) > 0.00001f ? Normalized(way) : Vector::Zero;
    }
    // The same state object serves every nag. An exit flag left over from the last one would end
    // this one before its first fit.
    _shouldExit = false;
    _hitsInWindow = 0;
    _lastHitTime = 0;
    _nagStartTime = Time::Now();
    _timedOut = false;

    // Each subscription from here on has its counterpart in OnEndState; one added here has to be
    // removed there, or it would go on firing after the nag.
    _hits->OnValidHit.Add(this, &Self::OnHit);
    _monitor->OnActivityDetected.Add(this, &Self::OnPlayerWorking);
    _minigames->ActiveStateChanged.Add(this, &Self::OnMinigameActivityChanged);
    if (_questSystem) _questSystem->OnTutorialStateChanged.Add(this, &Self::OnTutorialChanged);

    _playerOnStage = false;
    _stageAreaCount = 0;
    _activeStageAreas.clear();
    if (TracksStage()) {
        // The player may already be on the stage when the nag starts, so the areas he stands in
        // are counted from his agent's list. Without that, _playerOnStage would stay false until
        // he next entered one.
        for (const Ref<DistanceCheckArea>& area : _playerAgent->Areas()) {
            if (!area || area->ZoneType() != _stageAreaZoneType) continue;
            ++_stageAreaCount;
            _activeStageAreas.push_back(area);
        }
        _playerOnStage = _stageAreaCount > 0;
        ListenToStage(true);
    }
}

void BossNagState::ListenToStage(bool on) {
    // Needs a player agent, which callers make sure of through TracksStage. Removal passes the
    // same agent, zone type and handlers as registration.
    const int agent = _playerAgent->InstanceId();
    if (on) {
        _distanceChecks->RegisterEventOnInAreaForAgent(agent, _stageAreaZoneType, {this, &Self::OnPlayerEnterStage});
        _distanceChecks->RegisterEventOnLeaveAreaForAgent(agent, _stageAreaZoneType, {this, &Self::OnPlayerLeaveStage});
    } else {
        _distanceChecks->RemoveEventOnInAreaForAgent(agent, _stageAreaZoneType, {this, &Self::OnPlayerEnterStage});
        _distanceChecks->RemoveEventOnLeaveAreaForAgent(agent, _stageAreaZoneType, {this, &Self::OnPlayerLeaveStage});
    }
}

void BossNagState::OnPlayerEnterStage(DistanceCheckAgent&, DistanceCheckArea& area) {
    ++_stageAreaCount;
    _playerOnStage = true;
    const Ref<DistanceCheckArea> entered = area;
    // Areas may overlap, so the count decides whether he is on stage: after entering two and
    // leaving one it is still 1. The list holds each area once and serves the clamping of the
    // target.
    if (std::ranges::count(_activeStageAreas, entered) == 0) _activeStageAreas.push_back(entered);
}

void BossNagState::OnPlayerLeaveStage(DistanceCheckAgent&, DistanceCheckArea& area) {
    if (_stageAreaCount > 0) --_stageAreaCount;
    std::erase(_activeStageAreas, Ref<DistanceCheckArea>(area));
    _playerOnStage = _stageAreaCount > 0;
}

void BossNagState::OnUpdateState(float deltaTime) {
    if (!_fightTarget || !_fightTarget->Head()) return;
    const Vec3 way = FlatToPlayer();
    if (_stationary) {
        // This is a squared length: with the player within 0.1 m, flat, the direction is too
        // unsteady to turn by, and he keeps his heading.
        if (Dot(way, way) <= 0.01f) return;
        // The body's references are the actor's, not on the state's way up to the root.
        if (const Ref<RigidBody> body = _bodyReferences ? _bodyReferences->Rigidbody() : nullptr) {
            // Turns by a share of the angle that is left, so he slows as he comes round: at speed
            // 3 and a step of 0.02 s the share is 0.06.
            body->MoveRotation(Slerp(body->Owner().Rotation(), LookRotation(way), _stationaryTurnSpeed * deltaTime));
        }
        return;
    }
    const float distance = _playerOnStage ? _onStageDistanceToPlayer : _distanceToPlayer;
    const Vec3 unit = Length(way) > 0.00001f ? Normalized(way) : Vector::Zero;
    // The clamp keeps a long frame from overshooting: at speed 4 a frame of 0.01 s closes 0.04 of
    // the gap, while one of 0.5 s would give 2 and is held to 1.
    const float t = Clamp01(Time::DeltaTime() * _vectorFromPlayerLerpSpeed);
    _vectorFromPlayer += (unit - _vectorFromPlayer) * t;
    const Vec3 head = _fightTarget->Head()->Position();
    // _vectorFromPlayer points from the boss towards the player, so subtracting it puts the target
    // on the boss's side. With the boss at x 0, the head at x 10 and a distance of 0.8, the target
    // is at x 9.2. The vector is flat, so the height comes out as 0.
    Vec3 target(head.x - _vectorFromPlayer.x * distance, -_vectorFromPlayer.y * distance,
                head.z - _vectorFromPlayer.z * distance);
    if (_playerOnStage) {
        // The areas are applied one after another, each to the result of the one before.
        for (const Ref<DistanceCheckArea>& area : _activeStageAreas) {
            if (area) target = ClampTargetOutsideArea(target, Root().Position(), *area, _stageBoundaryOffset);
        }
    }
    _target->SetPosition(target);
    if (Dot(way, way) > 0) _target->SetRotation(LookRotation(way));
}

Vec3 BossNagState::ClampTargetOutsideArea(Vec3 worldTarget, Vec3 bossPosition, const DistanceCheckArea& area,
                                          float offset) {
    const SceneObject& zone = area.Owner();
    const Vec3 centre = zone.Position();
    const Vec3 scale = zone.LocalScale();
    if (area.FormType() == AreaFormType::Sphere) {
        // The scale is the diameter: a scale of 4 and an offset of 0.3 give a radius of 2.3. A
        // target 1 m from the centre is then moved to 2.3 m from it, in the direction of the boss.
        const float r = scale.x / 2 + offset;
        const Vec3 fromCentre = Flat(worldTarget - centre);
        if (Dot(fromCentre, fromCentre) >= r * r) return worldTarget;
        const Vec3 toBoss = Flat(bossPosition - centre);
        // A boss at the very centre gives no direction to push in, so the x axis is taken.
        if (Dot(toBoss, toBoss) < 1e-6f) return {centre.x + r, worldTarget.y, centre.z};
        const Vec3 out = centre + Normalized(toBoss) * r;
        return {out.x, worldTarget.y, out.z};
    }
    const float hx = scale.x / 2 + offset;
    const float hz = scale.z / 2 + offset;
    // The box test is done in the zone's own axes, where its sides lie along x and z. The scale is
    // not divided out, so local lengths stay in world units.
    const Quat inverse = Inverse(zone.Rotation());
    Vec3 local = inverse * (worldTarget - centre);
    if (Abs(local.z) >= hz || Abs(local.x) >= hx) return worldTarget;
    const Vec3 boss = inverse * (bossPosition - centre);
    // The boss's larger local coordinate picks the side. With half sizes of 3.3 and 2.3, a target
    // at (1, 1) and the boss at (5, 2), x becomes 3.3 and z stays 1, so the target slides straight
    // out to his side.
    if (Abs(boss.x) >= Abs(boss.z)) {
        local.x = boss.x < 0 ? -hx : hx;
    } else {
        local.z = boss.z < 0 ? -hz : hz;
    }
    return centre + zone.Rotation() * local;
}

void BossNagState::ShowRandomNagPhrase(float duration) {
    const VoicelineSoundEntry* entry = nullptr;
    const bool said = _voice->TryPlayVoiceline(VoicelineType::BossNagNegative, entry);
    // An entry counts only if the line was really played. When it was not, the bubble can still
    // show one of the written phrases; when there are no words at all, no bubble appears.
    const std::string phrase = ResolveBubblePhrase(said ? entry : nullptr);
    if (phrase.empty()) return;
    Ref<SceneObject> anchor;
    Vec3 offset;
    ResolveBubbleAnchor(anchor, offset);
    _bubble->Show({anchor, offset, phrase, duration, {}, {}});
}

std::string BossNagState::ResolveBubblePhrase(const VoicelineSoundEntry* entry) const {
    std::string phrase = entry ? VoiceIds::SpokenTextFromClipName(entry->ClipName) : std::string();
    if (phrase.empty() && !_nagPhrases.empty()) phrase = Random::Pick(_nagPhrases);
    return phrase;
}

void BossNagState::ResolveBubbleAnchor(Ref<SceneObject>& anchor, Vec3& localOffset) const {
    anchor = _nagBubblePoint ? _nagBubblePoint : Ref<SceneObject>(Root());
    localOffset = _nagBubblePoint ? Vector::Zero : Vec3(_nagBubbleRightOffset, _nagBubbleHeight, 0);
}

Routine BossNagState::Gesture() {
    // The list must not be empty here; StepByStep checks that before it calls.
    const int gesture = engine::NameHash(Random::Pick(_displeasureAnimations));
    _animatorModule->SetLayerWeight(GestureLayer, 1);
    _animatorModule->CrossFadeInFixedTime(gesture, Crossfade, true);
    float duration = _animatorModule->GetStateDuration(gesture, Crossfade);
    // A state without a usable length would otherwise end the fit at once and give the bubble no
    // time on screen.
    if (duration <= 0) duration = DispleasureDurationFallback;
    ShowRandomNagPhrase(duration);
    co_await Seconds(duration);
    _animatorModule->SetLayerWeight(GestureLayer, 0);
    // The standing boss goes back to the state that OnStartState gave him.
    if (_stationary) _animatorModule->CrossFadeInFixedTime(States::STRAFE, Crossfade);
}

Routine BossNagState::StepByStep() {
    // Places the target before MoveTo is given it, or he would set off towards wherever it was
    // left.
    OnUpdateState(Time::DeltaTime());
    if (!_stationary) {
        _locomotion->MoveTo(*_target, LocomotionType::Strafing, PathfindingType::Always, false, false, -1, true);
    }
    // He gives up after a while, also while he is still on his way, or waiting at the end of it for a player who
    // stands where nobody walks, as the keeper's nook behind the aquarium is: he would stand there for good.
    const auto timeIsUp = [this] { return Time::Now() - _nagStartTime >= _maxNagDuration; };
    for (;;) {
        // A pause between two fits. The time is up only when one ends.
        if (_shouldExit) break;
        // Flags raised during the pause are read only when it ends, so with the default period his
        // praise may follow the work by up to 4 s. A fit under way is likewise played to its end.
        co_await Seconds(Random::Range(_attackPeriod.x, _attackPeriod.y));
        if (_shouldExit) break;
        if (timeIsUp()) {
            _timedOut = true;
            break;
        }
        if (!_stationary) {
            while (Length(_locomotion->Velocity()) >= _actorVelocityForAttackLessThan && !_shouldExit && !timeIsUp()) {
                co_await NextFrame();
            }
            if (_shouldExit) break;
            // Each reach is by default a little more than the matching walking distance, 1 against
            // 0.8 and 5.5 against 5, so he can start without standing exactly on his target.
            const float reach = _playerOnStage ? _onStageAttackDistanceToPlayer : _attackDistanceToPlayer;
            if (_fightTarget) {
                while (Length(FlatToPlayer()) > reach && !_shouldExit && !timeIsUp()) co_await NextFrame();
            }
            if (_shouldExit) break;
            if (timeIsUp()) {
                _timedOut = true;
                break;
            }
            // Not yet facing the player, he waits out a whole new pause before trying again.
            // Without a fight target there is nobody to face and the fit goes ahead.
            if (_fightTarget && !FacesPlayer()) continue;
        }
        if (!_displeasureAnimations.empty()) co_await Gesture();
    }
    // This has to come before ResetIdleTimer, which raises OnActivityDetected and would otherwise
    // call back into OnPlayerWorking.
    _monitor->OnActivityDetected.Remove(this, &Self::OnPlayerWorking);
    if (_timedOut) {
        // Nagging in vain also restarts the idle clock, so the monitor needs another full
        // threshold before it reports again.
        _monitor->ResetIdleTimer();
        StateMachine()->CurrentActicityState();
    } else {
        StateMachine()->ChangeState(ActorStates::ActorBossPraise);
    }
}

void BossNagState::OnTutorialChanged() {
    // Setting both flags ends the nag without praise, as the player has done no work. The end of a
    // tutorial changes nothing.
    if (_questSystem && _questSystem->IsTutorialActive()) _timedOut = _shouldExit = true;
}

void BossNagState::OnMinigameActivityChanged(bool active) {
    if (active && !_stationary) _timedOut = _shouldExit = true;
}

void BossNagState::OnHit(const HitParam& hit) {
    if (!hit.isPlayerCaused) return;
    const float now = Time::Now();
    // The window runs from the previous blow, not from the first of a row. With a window of 3,
    // blows at 10 s and 12.5 s make two and start the fight, while blows at 10 s and 14 s leave
    // the count at 1.
    _hitsInWindow = now - _lastHitTime > _hitWindow ? 1 : _hitsInWindow + 1;
    _lastHitTime = now;
    if (_hitsInWindow < _hitsToTriggerFight) return;
    // Stops listening before the fight is asked for, so that further blows in this nag cannot ask
    // for it again.
    _hits->OnValidHit.Remove(this, &Self::OnHit);
    if (_fightCreator) _fightCreator->FightWithPlayer(*_actor);
}

void BossNagState::OnEndState() {
    _locomotion->SetForceAlwaysPathfind(false);
    _stationary = false;
    // This and the monitor's handler may be gone already, after a fight was started or StepByStep
    // finished. They are removed here as well for the ways out that passed neither.
    _hits->OnValidHit.Remove(this, &Self::OnHit);
    _locomotion->Stop();
    _animatorModule->SetLayerWeight(GestureLayer, 0);
    _attention->UnlockTarget();
    _emotions->ChangeEmotion(FaceBlendshapes::None, EmotionsModule::Forever, 1);
    _headIK->SetHeadWeight(-1);
    _bubble->Hide();
    _monitor->OnActivityDetected.Remove(this, &Self::OnPlayerWorking);
    _minigames->ActiveStateChanged.Remove(this, &Self::OnMinigameActivityChanged);
    if (_questSystem) _questSystem->OnTutorialStateChanged.Remove(this, &Self::OnTutorialChanged);
    if (TracksStage()) ListenToStage(false);
    _stageAreaCount = 0;
    _playerOnStage = false;
    _activeStageAreas.clear();
}

}  // namespace fernwick
