#include "game/painting/plunger/PlungerRigidbody.h"

#include "engine/base/Log.h"
#include "engine/scene/Tweens.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"

namespace fernwick {

namespace {
constexpr float StickPress = 0.9f;    ///< Pressed this far, it sticks.
constexpr float TiltedAway = 0.3f;    ///< The cup comes off once it faces away further than this.
constexpr float VisualReturn = 0.3f;  ///< Seconds.
constexpr int MaxHits = 16;
}  // namespace

void PlungerRigidbody::Describe(Schema<PlungerRigidbody>& schema) {
    schema.Required("connectRigidbody", &PlungerRigidbody::_connectRigidbody)
        .Field("emptyTargetBody", &PlungerRigidbody::_emptyTargetBody)
        .Required("connectJoint", &PlungerRigidbody::_connectJoint)
        .Required("connectLayer", &PlungerRigidbody::_connectLayer)
        .Field("maxPressPosition", &PlungerRigidbody::_maxPressPosition)
        .Field("maxUnpressPosition", &PlungerRigidbody::_maxUnpressPosition)
        .Field("connectDistance", &PlungerRigidbody::_connectDistance)
        .Field("connectSound", &PlungerRigidbody::_connectSound)
        .Field("disconnectSound", &PlungerRigidbody::_disconnectSound)
        .Field("visualTransform", &PlungerRigidbody::_visualTransform)
        .Field("connectCollider", &PlungerRigidbody::_connectCollider)
        .Field("unconnectDelay", &PlungerRigidbody::_unconnectDelay)
        .Field("outOfDistance", &PlungerRigidbody::_outOfDistance);
}

void PlungerRigidbody::Inject(Container& services) { services.Fill(_audioManager, _updates); }

void PlungerRigidbody::Awake() {
    for (Collider* collider : GetComponentsInChildren<Collider>(Inactive::Include)) _colliders.push_back(*collider);
    _plungerJoint = GetComponent<ConfigurableJoint>();
    _rigidbody = GetComponent<RigidBody>();
    _pickup = GetComponent<Pickup>();
    // In the plunger's own frame, so that it holds however the plunger is turned.
    if (_plungerJoint) _plungerJoint->SetAnchor(Owner().InverseTransformPoint(_connectRigidbody->Owner().Position()));
    _cupRestPose = _connectRigidbody->Owner().LocalPose();
}

void PlungerRigidbody::Start() {
    if (_emptyTargetBody) _emptyTargetBody->Owner().SetParent(nullptr, Keep::WorldPose);
    UpdateConnectJointDrive(false);
}

void PlungerRigidbody::OnEnable() {
    ListenWhileEnabled(_pickup, &Pickup::OnGrabbed, &PlungerRigidbody::OnGrabbed);
    ListenWhileEnabled(_pickup, &Pickup::OnUngrabbed, &PlungerRigidbody::OnUngrabbed);
}

void PlungerRigidbody::OnDisable() {
    // Put away while stuck, it would leave its cup behind.
    if (_isConnected) Unconnect();
}

void PlungerRigidbody::OnGrabbed(GripBase&, HandType) {
    _isGrabbed = true;
    if (std::exchange(_updateCreated, true)) return;
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &PlungerRigidbody::UpdateStep}, _updateHandle,
                             false);
}

void PlungerRigidbody::OnUngrabbed(GripBase&) {
    _isGrabbed = _pickup->CheckIsGrabbed();
    if (_isGrabbed || !std::exchange(_updateCreated, false)) return;
    _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void PlungerRigidbody::UpdateStep(float deltaTime) {
    _currentUnconnectDelay = std::max(0.0f, _currentUnconnectDelay - deltaTime);
    if (!_isGrabbed) return;

    const Vec3 cup = Owner().InverseTransformPoint(_connectRigidbody->Owner().Position());
    const float cupZ = cup.z;
    const float span = _maxPressPosition.z - _maxUnpressPosition.z;
    _currentPressValue = span != 0 ? Clamp01((cupZ - _maxUnpressPosition.z) / span) : 0;

    if (_currentUnconnectDelay <= 0 && _currentPressValue >= StickPress && !_isConnected) Connect();

    if (!_isConnected) return;
    const bool tilted = Dot(_connectRigidbody->Owner().Forward(), Owner().Up()) < TiltedAway;
    const bool pulledOut = Distance(cup, _cupRestPose.position) > _outOfDistance;
    if (tilted || pulledOut) Unconnect();
}

bool PlungerRigidbody::IsOwnCollider(const Collider& collider) const {
    return std::ranges::any_of(_colliders, [&](const Ref<Collider>& own) { return own == &collider; });
}

std::optional<RaycastHit> PlungerRigidbody::NearestSurface() const {
    std::array<RaycastHit, MaxHits> hits;
    const int count = Physics::RaycastAll({Owner().Position(), -Owner().Up()}, hits, _connectDistance, _connectLayer);
    // Nearest first: one that lies behind a wall would stick it through the wall.
    for (int index = 0; index < count; ++index)
        if (!IsOwnCollider(*hits[index].collider)) return hits[index];
    return std::nullopt;
}

bool PlungerRigidbody::Connect() {
    const std::optional<RaycastHit> hit = NearestSurface();
    if (!hit) return false;
    _isConnected = true;
    _currentUnconnectDelay = _unconnectDelay;
    _connectHit = *hit;

    // Riding on the handle, the cup's body has not kept up with where it is.
    SceneObject& cup = _connectRigidbody->Owner();
    const Pose cupPose = cup.WorldPose();
    Ref<PhysicsBody> target = hit->collider->GetComponentInParent<PhysicsBody>();
    if (target && target->IsEnabled()) {
        Log::Info("Connected to {}", target->Owner().Name());
    } else if (_emptyTargetBody) {
        _emptyTargetBody->Teleport({hit->point, cupPose.rotation});
        _emptyTargetBody->Stop();
        target = _emptyTargetBody;
    } else {
        target = nullptr;
    }
    // On a thing that moves, the cup stays on the handle and drags the thing along. On the world it leaves the handle,
    // which no longer carries it: it stays where it stuck, however either is turned.
    // It reaches a little past the end of the handle, so that a player kept off a wall by a chair can still stick it:
    // on the world the cup goes the rest of the way, along the handle, to the spot it found.
    if (!target || !target->IsDynamic()) {
        cup.SetParent(nullptr, Keep::WorldPose);
        cup.SetPosition(hit->point);
        _connectRigidbody->Teleport(cup.WorldPose());
    }
    _connectJoint->SetAnchor(Vec3(0));
    _connectJoint->Connect(target.Get());
    _connectJoint->ResetConnectedAnchor();
    UpdateConnectJointDrive(true);
    if (_connectSound) _audioManager->PlaySound(_connectSound, Owner());
    if (_connectCollider) _connectCollider->SetEnabled(false);
    return true;
}

void PlungerRigidbody::Unconnect() {
    _isConnected = false;
    _currentUnconnectDelay = _unconnectDelay;
    _connectJoint->Connect(nullptr);
    _connectJoint->ResetConnectedAnchor();
    UpdateConnectJointDrive(false);
    ReturnCup();
    if (_disconnectSound) _audioManager->PlaySound(_disconnectSound, Owner());
    if (_connectCollider) _connectCollider->SetEnabled(true);
}

void PlungerRigidbody::ReturnCup() {
    SceneObject& cup = _connectRigidbody->Owner();
    const Pose stuckAt = cup.WorldPose();
    cup.SetParent(&Owner(), Keep::WorldPose);
    cup.SetLocalPose(_cupRestPose);
    _connectRigidbody->Teleport(cup.WorldPose());
    _connectRigidbody->Stop();
    if (!_visualTransform) return;
    // The rubber springs back from where it was stuck.
    _visualTransform->SetWorldPose(stuckAt);
    Tweens::LocalMove(*_visualTransform, Vec3(0), VisualReturn);
    Tweens::LocalRotate(*_visualTransform, IdentityRotation, VisualReturn);
}

void PlungerRigidbody::DrivePressDown() {
    if (!_isConnected) Connect();
}

void PlungerRigidbody::DrivePressUp() {
    if (_isConnected) Unconnect();
}

void PlungerRigidbody::UpdateConnectJointDrive(bool connected) {
    const auto drive = [](JointDrive current, float spring, float damper) {
        current.spring = spring;
        current.damper = damper;
        return current;
    };
    PerAxis<JointDrive> linear = _connectJoint->LinearDrive();
    linear[Axis::X] = drive(linear[Axis::X], connected ? 4000 : 0, connected ? 10 : 0);
    linear[Axis::Y] = drive(linear[Axis::Y], connected ? 4000 : 0, connected ? 10 : 0);
    linear[Axis::Z] = drive(linear[Axis::Z], connected ? 1000 : 0, connected ? 10 : 0);
    _connectJoint->SetLinearDrive(linear);
    PerAxis<JointDrive> angular = _connectJoint->AngularDrive();
    for (Axis axis : {Axis::X, Axis::Y, Axis::Z})
        angular[axis] = drive(angular[axis], connected ? 100 : 0, connected ? 10 : 0);
    _connectJoint->SetAngularDrive(angular);
    _connectJoint->SetSlerpDrive(drive(_connectJoint->SlerpDrive(), connected ? 100 : 0, connected ? 10 : 0));
    const JointMotion motion = connected ? JointMotion::Locked : JointMotion::Free;
    _connectJoint->SetMotion(motion);
    _connectJoint->SetAngularMotion(motion);
}

}  // namespace fernwick
