/*
 * Turns a held button into a beam with a dot at its end, and makes guests that the beam touches
 * follow that dot. The button only sets _active; Update compares it with _isActive to notice a
 * press or a release, then casts the ray, places the beam and the dot, and tags the guests it hit.
 * DriveTagged runs last, once the dot has its new place, to start the follow state and to drop
 * guests that have left it.
 */
#include "game/weapons/guns/LaserPointer.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/renderers/LineRenderer.h"
#include "game/actors/eyetargets/EyeTarget.h"
#include "game/actors/framework/Actor.h"
#include "game/actors/framework/ILaserPointerFollower.h"
#include "game/actors/references/ActorMoveable.h"
#include "game/actors/states/StateMachineModule.h"
#include "game/core/sound/IAudioService.h"
#include "game/player/camera/PlayerCamera.h"
#include "game/player/damage/ILaserReflectable.h"

namespace fernwick {
namespace {
/// Where the dot waits while it is not shown: high above the club, out of every guest's sight.
constexpr Vec3 ParkedDot{0, 100, 0};
constexpr size_t TaggedRoom = 8;  ///< Made room for at once, so that tagging needs no memory as a rule.

/// Puts the effect there and shows it, playing it afresh if it was hidden.
void ShowAt(SceneObject& effect, Vec3 point) {
    effect.SetPosition(point);
    // An effect already showing is only moved; restarting it here would make it begin again on
    // every update that the beam stays on a surface.
    if (effect.IsActiveSelf()) return;
    effect.SetActive(true);
    if (const Ref<ParticleSystem> particles = effect.GetComponent<ParticleSystem>()) particles->Play();
}
}  // namespace

void LaserPointer::Describe(Schema<LaserPointer>& schema) {
    schema.Field("clickSound", &LaserPointer::_clickSound)
        .Field("hitParticle", &LaserPointer::_hitParticle)
        .Field("hitReflectVFX", &LaserPointer::_hitReflectVFX)
        .Required("rayLine", &LaserPointer::_rayLine)
        .Required("firePoint", &LaserPointer::_firePoint)
        .Field("detectDistance", &LaserPointer::_detectDistance)
        .Required("detectLayer", &LaserPointer::_detectLayer)
        .Required("laserPoint", &LaserPointer::_laserPoint);
}

// The camera is optional, so it is tried rather than filled, and Update checks it before aiming.
void LaserPointer::Inject(Container& services) {
    services.Fill(_audioManager);
    _playerCamera = services.TryResolve<PlayerCamera>();
}

void LaserPointer::Awake() {
    _taggedActors.reserve(TaggedRoom);
    // A beam has at most three points: tip, surface and bounce end. With this room made, SetBeam
    // can refill the vector without allocating.
    _beamPoints.reserve(3);
    _beamPoints.assign({Vec3{}, Vec3(0, 0, _detectDistance)});
    _rayLine->SetPositions(_beamPoints);
    _rayLine->Owner().SetActive(false);
    if (_hitParticle) _hitParticle->SetActive(false);
    if (_hitReflectVFX) _hitReflectVFX->SetActive(false);
    // The dot is taken out of the pointer's hierarchy so that moving the pointer does not carry it
    // along; from here on only this class's own writes to its position place it.
    _laserPoint->Owner().SetParent(nullptr, Keep::WorldPose);
    ParkDot();
}

const SceneObject& LaserPointer::DotObject() const { return _laserPoint->Owner(); }

void LaserPointer::ParkDot() { _laserPoint->Owner().SetPosition(ParkedDot); }

// Update calls this once per release, because clearing _isActive closes the branch that leads
// here. Tagged guests stay in the list.
void LaserPointer::Hide() {
    _isActive = false;
    _rayLine->Owner().SetActive(false);
    if (_hitParticle) _hitParticle->SetActive(false);
    if (_hitReflectVFX) _hitReflectVFX->SetActive(false);
    ParkDot();
}

void LaserPointer::SetBeam(std::span<const Vec3> points) {
    _beamPoints.assign(points.begin(), points.end());
    _rayLine->SetPositions(_beamPoints);
}

void LaserPointer::Update() {
    if (!_active) {
        if (_isActive) Hide();
        return;
    }
    // Runs on the first update after a press, so the click sounds once however long the button is
    // held. A press and release that both fall between two updates show nothing.
    if (!_isActive) {
        _rayLine->Owner().SetActive(true);
        _isActive = true;
        if (_clickSound) _audioManager->PlaySound(_clickSound, Owner());
    }
    const Vec3 tip = _firePoint->Position();
    if (!_playerCamera) return;
    // The ray starts at the camera so that the dot lies under the crosshair, while the line is
    // drawn from the pointer's tip to the same spot.
    const Ray ray = _playerCamera->ScreenCenterToRay();
    const std::optional<RaycastHit> hit = Physics::Raycast(ray, _detectDistance, {_detectLayer});
    // On a miss the beam is drawn at full length with no dot. Returning here also skips
    // DriveTagged, so guests tagged earlier are neither updated nor dropped until the beam hits
    // something again.
    if (!hit) {
        ParkDot();
        SetBeam(std::array{tip, ray.PointAt(_detectDistance)});
        if (_hitParticle) _hitParticle->SetActive(false);
        if (_hitReflectVFX) _hitReflectVFX->SetActive(false);
        return;
    }
    if (_hitParticle) ShowAt(*_hitParticle, hit->point);
    TagIn(*hit);
    if (hit->collider->GetComponentInParent<ILaserReflectable>()) {
        const Vec3 reflected = ray.direction - 2 * Dot(ray.direction, hit->normal) * hit->normal;
        // The third point is a placeholder that Bounce overwrites through _beamPoints[2], so three
        // points must be set before it is called.
        SetBeam(std::array{tip, hit->point, hit->point});
        // The bounce may use only the rest of the range: with 20 in all and a hit at 14, it gets
        // 6.
        Bounce(hit->point, reflected, Max(0.0f, _detectDistance - hit->distance));
    } else {
        SetBeam(std::array{tip, hit->point});
        if (_hitReflectVFX) _hitReflectVFX->SetActive(false);
        _laserPoint->Owner().SetPosition(hit->point);
    }
    DriveTagged();
}

// Casts the second leg and moves the beam's last point to where it ends. It does not look for
// another reflecting surface, so the beam bends once at most.
void LaserPointer::Bounce(Vec3 start, Vec3 direction, float length) {
    const std::optional<RaycastHit> hit = Physics::Raycast({start, direction}, length, {_detectLayer});
    if (!hit) {
        _beamPoints[2] = start + direction * length;
        _rayLine->SetPositions(_beamPoints);
        return;
    }
    if (_hitReflectVFX) ShowAt(*_hitReflectVFX, hit->point);
    _beamPoints[2] = hit->point;
    _rayLine->SetPositions(_beamPoints);
    _laserPoint->Owner().SetPosition(hit->point);
    TagIn(*hit);
}

void LaserPointer::TagIn(const RaycastHit& hit) {
    if (const Ref<ActorMoveable> moveable = hit.collider->GetComponentInParent<ActorMoveable>())
        if (const Ref<fernwick::Actor> actor = moveable->Actor()) Tag(*actor);
}

// Adds a guest to the list unless it is already there, is knocked out or has no state that can
// follow. The state change itself is left to DriveTagged. A guest that left the follow state but
// is still listed is turned away here, dropped by DriveTagged, and can be tagged again on the next
// update.
void LaserPointer::Tag(fernwick::Actor& actor) {
    for (const LaserTarget& tagged : _taggedActors)
        if (tagged.actor.Get() == &actor) return;
    const Ref<StateMachineModule> machine = actor.TryGetModule<StateMachineModule>();
    if (!machine || machine->CurrentStateID() == int(ActorStates::Knockout)) return;
    // A guest without the state to chase the dot with cannot be drawn by it.
    const Ref<StateBase> state = machine->GetStateById(int(ActorStates::LaserPointerFollow));
    auto* const follow = dynamic_cast<ILaserPointerFollower*>(state.Get());
    if (!follow) return;
    // The follower is given the dot's objects rather than a position, so it need not be tagged
    // again when the dot moves.
    follow->UpdateAttentionTarget(*_laserPoint);
    follow->UpdatePointTarget(_laserPoint->Owner());
    _taggedActors.push_back({actor, machine, follow, false});
}

void LaserPointer::DriveTagged() {
    // Goes backwards so that erasing does not skip anyone: with three entries, erasing 1 moves the
    // old 2 into its place, and that one has been handled. An empty list ends the loop at once.
    for (size_t i = _taggedActors.size(); i-- > 0;) {
        LaserTarget& tagged = _taggedActors[i];
        // followState is a raw pointer got from the state machine, so the machine must be checked
        // before the pointer is used.
        if (!tagged.actor || !tagged.stateMachineModule) {
            _taggedActors.erase(_taggedActors.begin() + std::ptrdiff_t(i));
            continue;
        }
        constexpr int Follow = int(ActorStates::LaserPointerFollow);
        // The first pass puts the guest into the follow state. Later passes do not force it back,
        // so a guest that something else moves to another state is released below.
        if (!tagged.isProcessing) {
            if (tagged.stateMachineModule->CurrentStateID() != Follow) tagged.stateMachineModule->ChangeState(Follow);
            tagged.isProcessing = true;
        }
        tagged.followState->UpdateFollowTargetPosition();
        if (tagged.isProcessing && tagged.stateMachineModule->CurrentStateID() != Follow)
            _taggedActors.erase(_taggedActors.begin() + std::ptrdiff_t(i));
    }
}

// The name "laserPointer" is bound to the _gadget field that the adapter inherits, which is the
// pointer its press and release act on.
void LaserPointerAdapter::Describe(Schema<LaserPointerAdapter>& schema) {
    schema.Extends<GadgetTriggerAdapter>().Field<Ref<LaserPointer>, LaserPointerAdapter>("laserPointer",
                                                                                         &LaserPointerAdapter::_gadget);
}

}  // namespace fernwick
