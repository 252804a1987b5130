/*
 * Picks, from time to time, one guest to pass a remark on the player. A registered tick waits for
 * the fire time, then runs every busy pooled actor and every actor of the container through the
 * same tests, keeping the one nearest the centre of the camera's view. The winner's state machine
 * is switched to the comment state. The best-so-far fields are shared between the scan's callbacks
 * and hold meaning just within one tick. A success draws a new long interval, a failure waits the
 * shorter retry time.
 */
#include "game/guests/commentary/ActorCommentaryDirector.h"

#include "engine/base/Random.h"
#include "engine/render/pipeline/Camera.h"
#include "engine/scene/Time.h"
#include "game/actors/face/attention/AttentionModule.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ActorBase.h"
#include "game/actors/references/BodyReferencesModule.h"
#include "game/actors/registry/ActorPooling.h"
#include "game/actors/registry/ActorsContainer.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/spatial/culling/CullingGroupElement.h"

namespace fernwick {

void ActorCommentaryDirector::Describe(Schema<ActorCommentaryDirector>& schema) {
    using D = ActorCommentaryDirector;
    schema.Field("commentaryInterval", &D::_commentaryInterval)
        .Field("retryCadence", &D::_retryCadence)
        .Field("minViewDot", &D::_minViewDot)
        .Field("minActorFacingDot", &D::_minActorFacingDot)
        .Field("maxCommentaryDistance", &D::_maxCommentaryDistance);
}

void ActorCommentaryDirector::Inject(Container& services) {
    services.Fill(_persistentUpdateService);
    // Either source of actors may be missing; the scan then makes do with the other.
    _actorPooling = services.TryResolve<ActorPooling>();
    _actorsContainer = services.TryResolve<ActorsContainer>();
}

void ActorCommentaryDirector::Awake() {
    // Built once and kept, so that a scan need not wrap a new callback.
    _scanPoolingActor = [this](ActorPoolingItem& item) { OnScanPoolingActor(item); };
}

void ActorCommentaryDirector::OnEnable() {
    // Guards against a double registration; OnDisable clears the flag and gives up the handle.
    if (!_isUpdateRegistered) {
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &ActorCommentaryDirector::Tick},
                                                 _updateHandle, false);
        _isUpdateRegistered = true;
    }
    // Enabling draws a fresh interval, so no remark comes at once, and switching off and on
    // restarts the wait.
    _nextFireTime = Time::Now() + _random.Range(_commentaryInterval);
}

void ActorCommentaryDirector::OnDisable() {
    if (!std::exchange(_isUpdateRegistered, false)) return;
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

bool ActorCommentaryDirector::TryResolveMainCamera() {
    // The camera is cached and looked up again once the reference is empty, as after a change of
    // scene.
    if (!_mainCamera) {
        _mainCamera = Camera::Main();
        _mainCameraTransform = _mainCamera ? Ref<SceneObject>(_mainCamera->Owner()) : nullptr;
    }
    return _mainCamera && _mainCameraTransform;
}

void ActorCommentaryDirector::Tick(float) {
    const float now = Time::Now();
    if (now < _nextFireTime) return;
    if (!TryResolveMainCamera()) {
        _nextFireTime = now + _retryCadence;
        return;
    }
    _bestActor = nullptr;
    _bestStateMachine = nullptr;
    // Below any dot product, so the first actor to pass the tests is taken, whatever its angle.
    _bestViewDot = -Infinity;
    // Squared, to compare distances without a root: a limit of 5 becomes 25. Worked out per scan,
    // so a changed limit counts from the next one.
    _maxCommentaryDistanceSqr = _maxCommentaryDistance * _maxCommentaryDistance;
    // An actor found in both sources is tested twice without effect, as an equal score does not
    // replace the best.
    if (_actorPooling) _actorPooling->ForEachBusyActor(_scanPoolingActor);
    if (_actorsContainer)
        for (const Ref<Actor>& actor : _actorsContainer->Actors())
            if (actor) EvaluateCandidate(*actor);

    if (_bestActor && _bestStateMachine) {
        _bestStateMachine->ChangeState(ActorStates::ActorCommentPlayer);
        _nextFireTime = now + _random.Range(_commentaryInterval);
    } else {
        _nextFireTime = now + _retryCadence;
    }
}

void ActorCommentaryDirector::OnScanPoolingActor(ActorPoolingItem& item) {
    const Ref<ActorBase> base = item.ActorBase();
    if (!base) return;
    if (const Ref<Actor> actor = base->ActorInstaller()) EvaluateCandidate(*actor);
}

void ActorCommentaryDirector::EvaluateCandidate(Actor& actor) {
    // The cheap tests first.
    if (!actor.Owner().IsActive() || actor.ActorType() == ActorType::Boss) return;
    const Ref<StateMachineModule> machine = actor.GetModule<StateMachineModule>();
    // The machine must be free to switch: no high-priority state running, and the comment state
    // open to it.
    if (!machine || machine->IsCurrentStateHighPriority() || !machine->CanChangeTo(ActorStates::ActorCommentPlayer))
        return;
    if (const Ref<StateBase> current = machine->CurrentState(); current && !current->CanBeInterruptedByComment())
        return;
    const Ref<AttentionModule> attention = actor.GetModule<AttentionModule>();
    // The guest must already be looking at the player, so a remark grows out of a glance.
    if (!attention || !attention->IsLookingAtType({EyeTargetType::Player})) return;
    const Ref<BodyReferencesModule> body = actor.GetModule<BodyReferencesModule>();
    // Without an active culling element the guest is passed over, and so is one that has no such
    // element.
    if (!body || !body->CullingGroupElement() || !body->CullingGroupElement()->IsActive()) return;

    const Vec3 camera = _mainCameraTransform->Position();
    const Vec3 offset = actor.MoveableTransform().Position() - camera;
    const float distanceSqr = LengthSquared(offset);
    if (distanceSqr > _maxCommentaryDistanceSqr) return;
    float viewDot = 1;
    // Closer than 0.01 units the direction is too short to normalize reliably. Both angle tests
    // are skipped and the score stays 1, the highest there is.
    if (distanceSqr > 1e-4f) {
        const Vec3 toActor = offset / std::sqrt(distanceSqr);
        // The cosine of the angle off the view's centre: 1 is dead ahead, 0.5 is 60 degrees off.
        // With a minimum of 0.7, a guest at 0.5 is dropped.
        viewDot = Dot(toActor, _mainCameraTransform->Forward());
        if (viewDot < _minViewDot) return;
        // The negated direction points from guest to camera, so this asks whether the guest's body
        // faces the player.
        if (Dot(actor.MoveableTransform().Forward(), -toActor) < _minActorFacingDot) return;
    }
    // Strictly greater, so the first of equals stays: scores of 0.9, 0.95 and 0.95 leave the
    // second guest chosen.
    if (viewDot > _bestViewDot) {
        _bestViewDot = viewDot;
        _bestActor = actor;
        _bestStateMachine = machine;
    }
}

}  // namespace fernwick
