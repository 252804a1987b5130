/*
 * Switches a tube between fitted and loose as its socketable attaches and unattaches, and lets a
 * hammer blow free a fitted one. The blow releases the tube from its socket, turns its collisions
 * off for a moment and pushes it towards the player. The crushed kind adds a water effect that its
 * callers start and stop.
 */
#include "game/messes/pipes/ToiletTube.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Tweens.h"
#include "game/grab/pickups/Pickup.h"
#include "game/grab/sockets/SocketBase.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {
namespace {

constexpr float CollisionsOffFor = 0.1f;  ///< Seconds: out of its joint, it must not catch on the pipe.
constexpr float KnockImpulse = 2;         ///< Newton seconds, towards the player.

}  // namespace

void ToiletTube::Describe(Schema<ToiletTube>& schema) {
    schema.Required("pickup", &ToiletTube::_pickup).Required("socketable", &ToiletTube::_socketable);
}

void ToiletTube::Inject(Container& services) { services.Fill(_playerCamera); }

void ToiletTube::OnEnable() {
    ListenWhileEnabled(_socketable, &Socketable::OnAttach, &ToiletTube::OnAttach);
    ListenWhileEnabled(_socketable, &Socketable::OnUnattach, &ToiletTube::OnUnattach);
}

// Fitted, it belongs to the pipe: the hand cannot take it, and it stays awake wherever the player is.
void ToiletTube::OnAttach(SocketBase&) {
    _pickup->SetIsGrabbable(false);
    // The activity setting changes only for a tube that turns kinematic when attached, while the
    // ban on grabbing holds for both kinds.
    if (!_socketable->KinematicOnAttach()) return;
    if (const Ref<ObjectActivityController> activity = _pickup->GetObjectActivityController())
        activity->SetIsCatPresensDependent(false);
}

void ToiletTube::OnUnattach(SocketBase&) {
    _pickup->SetIsGrabbable(true);
    if (const Ref<ObjectActivityController> activity = _pickup->GetObjectActivityController())
        activity->SetIsCatPresensDependent(true);
}

void ToiletTube::OnHammerUsed() {
    // A loose tube takes no knock from the hammer.
    if (!_socketable->IsAttached()) return;
    if (const Ref<SocketBase> socket = _socketable->LastSocket()) socket->ForceUnattach(false);
    const Ref<PhysicsBody> body = _pickup->Body();
    if (!body) return;
    // Collisions go off before the push, so the tube's first movement is already free of the pipe.
    body->SetDetectCollisions(false);
    Tweens::DelayedCall(body.Get(), CollisionsOffFor, [body] {
        // The body may have been destroyed within the 0.1 seconds.
        if (body) body->SetDetectCollisions(true);
    });
    // The push runs against the camera's view: looking along (0, 0, 1) gives an impulse of (0, 0,
    // -2).
    const Vec3 back = -_playerCamera->Owner().Forward();
    body->AddForce(back * KnockImpulse, ForceMode::Impulse);
}

void ToiletTubeCrushed::Describe(Schema<ToiletTubeCrushed>& schema) {
    schema.Extends<ToiletTube>().Required("waterFallFx", &ToiletTubeCrushed::_waterFallFx);
}

void ToiletTubeCrushed::PlayFx() { _waterFallFx->Play(); }

void ToiletTubeCrushed::StopFx() { _waterFallFx->Stop(); }

}  // namespace fernwick
