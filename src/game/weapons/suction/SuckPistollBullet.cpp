/*
 * Makes a flying dart stick to what lies just ahead of it and lets it go on request. While the
 * component is enabled, Probe runs before each render, but it casts its ray only while
 * _checkForConnection is set. A hit moves the connect point, with its FixedJoint, onto the struck
 * object and joins the dart's body to it; the dart itself keeps its parent. UnConnect undoes this
 * and has to run before the dart is moved away.
 */
#include "game/weapons/suction/SuckPistollBullet.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

namespace {
constexpr float SquishTime = 0.1f;        ///< Seconds in, and as many out.
// Compared with a squared speed, which saves a root: 0.5 m/s gives 0.25 and ends the search, 2 m/s
// gives 4 and lets it go on.
constexpr float SlowestStickSquared = 1;  ///< Metres a second, squared: slower, it no longer sticks.
}  // namespace

void SuckPistollBullet::Describe(Schema<SuckPistollBullet>& schema) {
    using Self = SuckPistollBullet;
    schema.Required("detectPoint", &Self::_detectPoint)
        .Field("detectRadius", &Self::_detectRadius)
        .Required("detectLayer", &Self::_detectLayer)
        .Required("connectPoint", &Self::_connectPoint)
        .Field("plugFx", &Self::_plugFx)
        .Field("plugSound", &Self::_plugSound)
        .Field("moveablePoint", &Self::_moveablePoint)
        .Field("hitMoveablePoint", &Self::_hitMoveablePoint);
}

void SuckPistollBullet::Inject(Container& services) { services.Fill(_persistentUpdateService, _audioManager); }

void SuckPistollBullet::Awake() {
    _rigidbody = GetComponent<RigidBody>();
    _colliders = GetComponentsInChildren<Collider>(Inactive::Include);
    _connectJoint = _connectPoint->GetComponent<FixedJoint>();
    if (!_rigidbody || !_connectJoint)
        Log::Error("{}: the suction dart needs a body and a FixedJoint on its connectPoint", Owner().Path());
    // The joint's own body belongs to the wall it holds the dart to, not to the dart.
    std::erase_if(_colliders, [this](const Ref<Collider>& c) { return c->Owner().IsChildOf(*_connectPoint); });
    // The rest position is taken before a squish can move the cup, so each squish has the same
    // place to return to.
    if (_moveablePoint) _startMoveablePosition = _moveablePoint->LocalPosition();
    if (_hitMoveablePoint) _hitMoveablePose = _hitMoveablePoint->LocalPose();
}

void SuckPistollBullet::OnEnable() {
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::BeforeRender, {this, &SuckPistollBullet::Probe},
                                             _fixedUpdateHandle, true);
}

void SuckPistollBullet::OnDisable() {
    if (_persistentUpdateService)
        _persistentUpdateService->RemoveUpdate(PersistentUpdateType::BeforeRender, _fixedUpdateHandle);
}

void SuckPistollBullet::Probe(float) {
    if (!_checkForConnection || !_rigidbody) return;
    // The ray starts at the detect point and _detectRadius is its length, not the radius of a
    // sphere.
    const Ray ray{_detectPoint->Position(), _detectPoint->Forward()};
    if (const std::optional<RaycastHit> hit = Physics::Raycast(ray, _detectRadius, {_detectLayer})) {
        // Cleared at once, so that the next frame does not connect the dart a second time.
        _checkForConnection = false;
        _isConnected = true;
        // The joint's point takes hold of what was struck, where the dart is now, and holds the dart there.
        SceneObject& point = *_connectPoint;
        point.SetParent(hit->GetObject().Get(), Keep::WorldPose);
        point.SetPosition(Owner().Position());
        point.SetRotation(Owner().Rotation());
        // Connected after the point has taken the dart's pose; a fixed joint keeps the pose its
        // bodies have at that moment.
        if (_connectJoint) _connectJoint->Connect(_rigidbody.Get());
        // Contacts with the layers it sticks to would push against the joint, so they stay off
        // until UnConnect.
        _rigidbody->SetExcludeLayers(_detectLayer);
        if (_plugFx) _plugFx->Play();
        if (_plugSound) _audioManager->PlaySound(_plugSound, Owner().Position());
        Squish();
    }
    // Slowed down, it just lies where it fell until it is called back.
    if (LengthSquared(_rigidbody->Velocity()) <= SlowestStickSquared) _checkForConnection = false;
}

void SuckPistollBullet::Squish() {
    if (!_moveablePoint || !_hitMoveablePoint) return;
    // A squish still running would move the cup at the same time as the new one.
    _squish.Kill();
    SceneObject& cup = *_moveablePoint;
    _squish = Tweens::LocalMove(cup, _hitMoveablePose.position, SquishTime).OnComplete([this] {
        if (_moveablePoint) _squish = Tweens::LocalMove(*_moveablePoint, _startMoveablePosition, SquishTime);
    });
}

void SuckPistollBullet::UnConnect() {
    // Calling this on a dart that missed or was already let go changes nothing, so a recall need
    // not check first.
    if (!_isConnected) return;
    _isConnected = false;
    if (_connectJoint) _connectJoint->Connect(nullptr);
    // Taken off the struck object, so the point no longer moves or disappears with it.
    _connectPoint->SetParent(nullptr, Keep::WorldPose);
    if (_rigidbody) _rigidbody->SetExcludeLayers({});
}

}  // namespace fernwick
