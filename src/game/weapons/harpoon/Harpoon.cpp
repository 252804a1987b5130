/*
 * Shoots an arrow on a rope, fixes it to what it hits and draws the two ends together until the
 * arrow is taken back. The arrow's State() steers it all: Shoot launches from None and retracts
 * from Fly or Hit, Update steps the flight and passes a strike to OnArrowHit, and FixedUpdate
 * pulls in Hit alone. Attaching can change other objects, since a guest is kept knocked out with
 * his freezing off. ResetArrow undoes that, so letting go has to pass through it.
 */
#include "game/weapons/harpoon/Harpoon.h"

#include <array>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/Tweens.h"
#include "game/actors/body/hits/HitReciever.h"
#include "game/actors/body/ragdoll/ActorBone.h"
#include "game/actors/body/ragdoll/ActorRagdollKinematicModule.h"
#include "game/actors/body/ragdoll/RagdollModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorTempValues.h"
#include "game/actors/references/ActorMoveable.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/sound/IAudioService.h"
#include "game/grab/helpers/PickupTriggerHandImpulse.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/grab/sockets/Socketable.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/damage/GunHit.h"
#include "game/player/damage/IGunAffectable.h"
#include "game/spatial/activity/DynamicActivationZoneLogic.h"
#include "game/weapons/harpoon/HarpoonArrowPreview.h"

namespace fernwick {

namespace {
constexpr float AimRange = 100;
constexpr int MostReceivers = 16;
constexpr float KickDuration = 0.1f;   ///< Seconds out and as many back.
constexpr float SinkDuration = 0.3f;   ///< Seconds an arrow takes to sink into a guest's hips.
constexpr float ZoneWakeDelay = 0.1f;  ///< Of the zone woken where the arrow sticks.
constexpr float ZoneWakeScale = 0.3f;

// A vector shorter than 0.00001 gives zero, which spares a division by almost nothing when the
// aimed point lies on the arrow's origin.
Vec3 UnitOrZero(Vec3 vector) { return Length(vector) < 0.00001f ? Vec3() : Normalized(vector); }
}  // namespace

void Harpoon::Describe(Schema<Harpoon>& schema) {
    schema.Field("pickup", &Harpoon::_pickup)
        .Field("rigidbody", &Harpoon::_rigidbody)
        .Field("transform", &Harpoon::_transform)
        .Required("shotOrigin", &Harpoon::_shotOrigin)
        .Field("plugFx", &Harpoon::plugFx)
        .Field("moveablePoint", &Harpoon::moveablePoint)
        .Field("hitMoveablePose", &Harpoon::hitMoveablePose)
        .Field("shotSound", &Harpoon::_shotSound)
        .Field("hitSound", &Harpoon::_hitSound)
        .Required("arrowPreview", &Harpoon::_arrowPreview)
        .Field("ropeConnectionPoints", &Harpoon::_ropeConnectionPoints)
        .Field("lineRenderer", &Harpoon::_lineRenderer)
        .Field("pullForce", &Harpoon::_pullForce)
        .Field("pullSideForce", &Harpoon::_pullSideForce)
        .Field("pullDistance", &Harpoon::_pullDistance)
        .Required("arrowOrigin", &Harpoon::_arrowOrigin)
        .Field("hitImpulseMultiplier", &Harpoon::_hitImpulseMultiplier)
        .Field("socket", &Harpoon::_socket)
        .Field("launchSpeed", &Harpoon::_launchSpeed)
        .Field("maxTime", &Harpoon::_maxTime)
        .Field("hitMask", &Harpoon::_hitMask)
        .Field("optimizedActorMask", &Harpoon::_optimizedActorMask)
        .Field("damage", &Harpoon::_damage);
}

void Harpoon::Inject(Container& services) {
    services.Fill(_audioManager, _playerCamera);
    _dynamicActivationZone = services.TryResolve<DynamicActivationZoneLogic>();
}

void Harpoon::Awake() {
    if (!_pickup) _pickup = GetComponent<Pickup>();
    if (!_rigidbody) _rigidbody = GetComponent<RigidBody>();
    if (!_transform) _transform = &Owner();
    // Rope points share their index with the connection points, and the line has as many
    // positions. An empty connection keeps its slot and the value last stored there.
    _ropePoints.resize(_ropeConnectionPoints.size());
    if (_lineRenderer) _lineRenderer->SetPositionCount(static_cast<int>(_ropePoints.size()));
    // The rest pose is taken once, before any kick, so that KickBack has a fixed place to return
    // to.
    if (moveablePoint) startMoveablePosition = moveablePoint->LocalPosition();
    _pickupTriggerHandImpulse = GetComponent<PickupTriggerHandImpulse>();
}

void Harpoon::OnEnable() {
    ListenWhileEnabled(*_arrowPreview, &TrajectorySimulatedBullet::OnDisableAction, &Harpoon::OnArrowDisabled);
    ListenWhileEnabled(*_arrowPreview, &TrajectorySimulatedBullet::OnReturnToOrigin, &Harpoon::ResetLine);
    // A position from before the harpoon was disabled would look like one huge leap of the muzzle;
    // with none stored, the first physics step measures a speed of zero.
    _lastShotOrigin.reset();
    Retract();
}

void Harpoon::OnDisable() {
    // This listener was added by hand in ListenForRespawn and not through ListenWhileEnabled, so
    // it has to be removed by hand.
    if (_respawnListened) _respawnListened->RespawnAnimationEnd.Remove(this, &Harpoon::RespawnAnimationEnd);
    _respawnListened = nullptr;
}

void Harpoon::OnDestroy() {
    // Both tweens work on things the harpoon owns or holds, and the kick's callback captures
    // `this`, so they must not outlive it.
    hipTargetTweener.Kill();
    _kickTweener.Kill();
}

// When the arrow is switched off the harpoon takes it back a frame later, if it is still about.
void Harpoon::OnArrowDisabled() {
    if (!Owner().IsActive()) return;
    // The harpoon is passed as an argument and not captured: the lambda is a temporary, gone
    // before the coroutine resumes, while the parameters live in the coroutine's own frame.
    RestartRoutine(_retractLater, [](Harpoon& harpoon) -> Routine {
        // The harpoon may be switched off during this frame, hence the second test after it.
        co_await NextFrame();
        if (harpoon.Owner().IsActive()) harpoon.Retract();
    }(*this));
}

bool Harpoon::IsHeld() const { return _pickup && _pickup->CheckIsGrabbed(); }

void Harpoon::Shoot() {
    // One button has several meanings. A press is ignored while the arrow is on its way back,
    // takes back an arrow that flies or sticks, and with the arrow at home either frees the socket
    // or shoots.
    switch (_arrowPreview->State()) {
        case TrajectorySimulatedBulletState::Return: return;
        case TrajectorySimulatedBulletState::Fly:
        case TrajectorySimulatedBulletState::Hit: Retract(); return;
        case TrajectorySimulatedBulletState::None: break;
    }
    // Freeing the socket uses up the press, so shooting takes another one.
    if (_socket && _socket->IsAttached()) {
        _socket->ForceUnattach();
        return;
    }
    ShootArrow();
}

void Harpoon::ShootArrow() {
    const Vec3 origin = _arrowOrigin->Position();
    const Ray aim = _playerCamera->ScreenCenterToRay();
    Vec3 direction = _playerCamera->GetCamera().Owner().Forward();
    // The aim runs from the middle of the screen but the arrow starts at its own origin, so it is
    // turned toward the point aimed at. From (0.3, 0, 0) to (0, 0, 10) that gives about (-0.03, 0,
    // 1). If nothing is met within AimRange, the camera's forward stands.
    if (const std::optional<RaycastHit> hit = Physics::Raycast(aim, AimRange, {_hitMask, Triggers::Ignore}))
        direction = UnitOrZero(hit->point - origin);
    // A refused launch leaves no trace: no recoil, no sound, and the line stays in local space.
    if (!_arrowPreview->Launch(origin, direction, _launchSpeed)) return;
    if (_pickupTriggerHandImpulse)
        _pickupTriggerHandImpulse->HandImpulse(-_shotOrigin->Forward(), _shotOrigin->Position());
    _audioManager->PlaySound(_shotSound, _shotOrigin->Position());
    // UpdateRope writes world positions while the arrow is out; ResetLine goes back to local ones.
    if (_lineRenderer) _lineRenderer->SetWorldSpace(true);
}

void Harpoon::UpdateRope() {
    for (size_t i = 0; i < _ropeConnectionPoints.size(); ++i) {
        if (_ropeConnectionPoints[i]) _ropePoints[i] = _ropeConnectionPoints[i]->Position();
    }
    if (_lineRenderer) _lineRenderer->SetPositions(_ropePoints);
}

void Harpoon::Update() {
    const TrajectorySimulatedBulletState state = _arrowPreview->State();
    // An arrow that is out is still stepped after the harpoon is dropped. The state is read afresh
    // for the rope below, because the step or the hit may have changed it.
    if (!IsHeld() && state == TrajectorySimulatedBulletState::None) return;
    const bool hit = _arrowPreview->SimulateTrajectoryCapsuled(_maxTime, _hitMask, {});
    if (hit) OnArrowHit();
    // Drawn after the step, so that the rope ends at the arrow as it is seen this frame.
    if (_arrowPreview->State() != TrajectorySimulatedBulletState::None) UpdateRope();
}

void Harpoon::OnArrowHit() {
    const RaycastHit& hit = _arrowPreview->GetRaycastHit();
    _audioManager->PlaySound(_hitSound, hit.point + hit.normal * 0.001f);
    const Vec3 impulse = _arrowPreview->Velocity() * _hitImpulseMultiplier;
    const HitParam blow{.gameObject = &Owner(), .impactType = ImpactType::Gun, .point = hit.point, .impulse = impulse};
    if (const Ref<RigidBody> body = _arrowPreview->AttachedRigidBody()) {
        // A body struck through the locomotion layer gets no push, though its HitReciever is still
        // told of the blow.
        if (hit.collider->Owner().Layer() != GunHit::ActorsLocomotionLayer)
            body->AddForceAtPosition(impulse, hit.point, ForceMode::VelocityChange);
        if (const Ref<HitReciever> receiver = body->Owner().GetComponent<HitReciever>()) receiver->Hit(blow);
        // Comes last, because KnockOut may move the arrow to another body, while the push and the
        // blow belong to the one that was struck.
        AttachToRigidBody(*body, hit);
    } else if (const Ref<ArticulationBody> link = hit.collider->GetComponentInParent<ArticulationBody>()) {
        link->AddForceAtPosition(impulse, hit.point, ForceMode::Force);
        if (const Ref<HitReciever> receiver = link->Owner().GetComponent<HitReciever>()) receiver->Hit(blow);
        AttachToArticulation(hit);
    }
    // What has no body at all holds the arrow where it met it: only the harpoon is pulled.
    if (plugFx) plugFx->Play();
}

void Harpoon::AffectReceivers(const SceneObject& object, const RaycastHit& hit) {
    std::array<Ref<IGunAffectable>, MostReceivers> receivers;
    const int count = object.GetComponentsInParent<IGunAffectable>(receivers);
    for (int i = 0; i < count; ++i) {
        // The strength is 1 whatever the arrow's speed; the speed goes out in the impulse of the
        // HitParam instead.
        if (receivers[i]) receivers[i]->GunAffect(*this, hit, 1, _shotOrigin->Forward());
    }
}

// A socketed item that the arrow sticks in comes out of its socket if it may, and the arrow lets go of it once the
// item has been put back at its place.
void Harpoon::ListenForRespawn(SceneObject& hitObject) {
    const Ref<Socketable> socketable = hitObject.GetComponentInParent<Socketable>();
    if (!socketable) return;
    const Ref<SocketBase> socket = socketable->LastSocket();
    if (socketable->IsAttached()) {
        // An item that may not leave its socket stays there with the arrow in it, and its respawn
        // is not listened for.
        if (!socket || !socket->CanUnattach()) return;
        socket->ForceUnattach(*socketable);
    }
    const Ref<Pickup> pickup = socketable->GetPickup();
    // A second arrow into the same pickup must not add the handler again.
    if (!pickup || pickup == _respawnListened) return;
    // One pickup is followed at a time, so the former one is let go before the new one is stored.
    if (_respawnListened) _respawnListened->RespawnAnimationEnd.Remove(this, &Harpoon::RespawnAnimationEnd);
    _respawnListened = pickup;
    pickup->RespawnAnimationEnd.Add(this, &Harpoon::RespawnAnimationEnd);
}

void Harpoon::AttachToRigidBody(RigidBody& hitBody, const RaycastHit& hit) {
    RigidBody* body = &hitBody;
    if (_dynamicActivationZone) _dynamicActivationZone->ActivateZoneIn(body->Position(), ZoneWakeDelay, ZoneWakeScale);
    AffectReceivers(body->Owner(), hit);
    SceneObject& arrow = _arrowPreview->Transform();
    // Tested before the guest: something with both a Socketable and an ActorMoveable above it is
    // handled as an item and nobody is knocked out.
    if (body->Owner().GetComponentInParent<Socketable>()) {
        ListenForRespawn(body->Owner());
        arrow.SetParent(&body->Owner());
    } else if (const Ref<ActorMoveable> moveable = body->Owner().GetComponentInParent<ActorMoveable>()) {
        KnockOut(*moveable, body, hit);
    } else {
        arrow.SetParent(&body->Owner());
    }
    KickBack();
}

// `body` comes in as the body that was struck and may leave as the ragdoll's first one, which then
// carries the arrow and takes the pull of the rope.
void Harpoon::KnockOut(ActorMoveable& moveable, RigidBody*& body, const RaycastHit& hit) {
    _lastActor = &moveable;
    const Ref<Actor> actor = moveable.Actor();
    const Ref<RagdollModule> ragdoll = actor ? actor->TryGetModule<RagdollModule>() : nullptr;
    const bool sinks = _optimizedActorMask.Contains(hit.collider->Owner().Layer());
    // If any part of this chain is missing, the arrow stays on the struck body; the sinking below
    // depends on the layer alone.
    if (sinks && ragdoll && !ragdoll->Bones().empty() && ragdoll->Bones().front()->RigidBody()) {
        body = ragdoll->Bones().front()->RigidBody().Get();
        _arrowPreview->SetAttachedRigidBody(body);
    }
    if (actor) {
        // Set even when the guest is already down or cannot enter the state, and cleared again in
        // ResetArrow.
        actor->SetTemp(ActorTempValues::EndlessKnockout, true);
        if (const Ref<StateMachineModule> machine = actor->TryGetModule<StateMachineModule>();
            machine && !machine->IsState(ActorStates::Knockout)) {
            const Ref<StateBase> knockout = machine->GetStateById(static_cast<int>(ActorStates::Knockout));
            if (knockout && knockout->CanEnter()) {
                machine->ChangeState(ActorStates::Knockout);
                // Marked only when this arrow brought the knockout about, not for a guest who was
                // already down.
                actor->SetTemp(ActorTempValues::IsPlayerCausedKnockout, true);
            }
        }
    }
    _lastRagdollModule = ragdoll;
    // A body at rest on the floor is frozen in place, which no rope could move: not while the line holds it.
    if (actor) _lastFreezer = actor->TryGetModule<ActorRagdollKinematicModule>();
    // ResetArrow makes the matching call to EnableFreezing, for which _lastFreezer is kept.
    if (_lastFreezer) _lastFreezer->DisableFreezing();
    SceneObject& arrow = _arrowPreview->Transform();
    arrow.SetParent(&body->Owner());
    if (sinks) {
        // Must follow SetParent: the target is local zero, which is now the origin of the body
        // that holds the arrow. An earlier tween would fight over the same arrow.
        hipTargetTweener.Kill();
        hipTargetTweener = Tweens::LocalMove(arrow, {}, SinkDuration);
    }
}

void Harpoon::AttachToArticulation(const RaycastHit& hit) {
    const Ref<ArticulationBody> link = hit.collider->GetComponentInParent<ArticulationBody>();
    if (!link) return;
    if (_dynamicActivationZone) _dynamicActivationZone->ActivateZoneIn(link->Position(), ZoneWakeDelay, ZoneWakeScale);
    // A link has no guest handling: the arrow is parented where it struck, without knockout or
    // sinking.
    _arrowPreview->Transform().SetParent(&link->Owner());
    AffectReceivers(link->Owner(), hit);
    ListenForRespawn(link->Owner());
    KickBack();
}

void Harpoon::KickBack() {
    if (!moveablePoint || !hitMoveablePose) return;
    // Both ends of the kick are fixed poses, so a hit that interrupts an earlier kick does not add
    // to it.
    _kickTweener.Kill();
    _kickTweener = Tweens::LocalMove(*moveablePoint, hitMoveablePose->LocalPosition(), KickDuration).OnComplete([this] {
        // Stored in the same handle, so the way back can be killed as well.
        _kickTweener = Tweens::LocalMove(*moveablePoint, startMoveablePosition, KickDuration);
    });
}

// The rope pulls both ends toward each other, the harder the more of it is out; and a swing of the held harpoon
// goes down the rope to what it holds.
void Harpoon::FixedUpdate() {
    const Vec3 muzzle = _shotOrigin->Position();
    // Measured in every state, so that the speed is already right at the first step that pulls. A
    // muzzle that moves 0.01 m in a step of 0.02 s gives 0.5 m/s.
    _shotOriginVelocity = _lastShotOrigin ? (muzzle - *_lastShotOrigin) / Time::FixedStep : Vec3();
    _lastShotOrigin = muzzle;
    if (_arrowPreview->State() != TrajectorySimulatedBulletState::Hit) return;

    const Vec3 ropePoint = _arrowPreview->RopeConnectionPoint().Position();
    const float distance = Distance(muzzle, ropePoint);
    // With a _pullDistance of 4, a rope 1 metre long pulls at 0.25 of its force, and from 4 metres
    // on at full force.
    const float stretch = Clamp01(distance / _pullDistance);
    const Vec3 toHarpoon = distance < 0.00001f ? Vec3() : (muzzle - ropePoint) / distance;
    // The harpoon is drawn toward the arrow, hence the minus; the pull on the target points the
    // other way.
    if (_rigidbody) _rigidbody->AddForceAtPosition(-toHarpoon * stretch * _pullForce, muzzle, ForceMode::Acceleration);

    // A swing added to this is the muzzle's speed divided by the step once more, which makes it an
    // acceleration: 0.5 m/s over 0.02 s is 25, before stretch and _pullSideForce scale it.
    Vec3 pull = toHarpoon * stretch * _pullForce;
    // The hand moves a held harpoon, whose body says nothing of how fast: the muzzle's own motion does.
    if (IsHeld()) pull += _shotOriginVelocity / Time::FixedStep * stretch * _pullSideForce;
    // After KnockOut this may be the ragdoll's first body and not the one that was struck. Where
    // there is neither a body nor a link, nothing is pulled at this end.
    if (const Ref<RigidBody> target = _arrowPreview->AttachedRigidBody()) {
        target->AddForceAtPosition(pull, ropePoint, ForceMode::Acceleration);
    } else if (const RaycastHit& hit = _arrowPreview->GetRaycastHit(); hit.collider) {
        if (const Ref<ArticulationBody> link = hit.collider->GetComponentInParent<ArticulationBody>())
            link->AddForceAtPosition(pull, ropePoint, ForceMode::Force);
    }
}

void Harpoon::Retract() {
    // The arrow goes first, since ResetLine measures the rope's points from where they stand at
    // that moment.
    ResetArrow();
    ResetLine();
}

void Harpoon::ResetArrow() {
    // A sinking tween left running would go on moving the arrow after it has been taken back.
    hipTargetTweener.Kill();
    if (_lastActor) {
        if (const Ref<Actor> actor = _lastActor->Actor()) actor->SetTemp(ActorTempValues::EndlessKnockout, false);
    }
    if (_lastFreezer) _lastFreezer->EnableFreezing();
    // Forgetting the guest here makes a repeated Retract harmless to him: the flags are not
    // touched a second time.
    _lastFreezer = nullptr;
    _lastActor = nullptr;
    _lastRagdollModule = nullptr;
    _arrowPreview->ResetToOrigin();
}

// Stores the rope in the harpoon's own space, so the line follows the harpoon by itself and Update
// need not redraw it while the arrow is at home.
void Harpoon::ResetLine() {
    const SceneObject& harpoon = _transform ? *_transform : Owner();
    for (size_t i = 0; i < _ropeConnectionPoints.size(); ++i) {
        if (_ropeConnectionPoints[i])
            _ropePoints[i] = harpoon.InverseTransformPoint(_ropeConnectionPoints[i]->Position());
    }
    if (!_lineRenderer) return;
    _lineRenderer->SetWorldSpace(false);
    _lineRenderer->SetPositions(_ropePoints);
}

void Harpoon::RespawnAnimationEnd(Pickup& pickup) {
    // The handler serves once; it is added again when an arrow next sticks in a socketable item.
    pickup.RespawnAnimationEnd.Remove(this, &Harpoon::RespawnAnimationEnd);
    if (_respawnListened == &pickup) _respawnListened = nullptr;
    Retract();
}

}  // namespace fernwick
