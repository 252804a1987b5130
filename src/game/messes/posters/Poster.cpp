#include "game/messes/posters/Poster.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Tweens.h"
#include "game/core/sound/IAudioService.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/grab/pickups/Pickup.h"
#include "game/pooling/effects/ObjectPooler.h"
#include "game/pooling/effects/ParticlesPool.h"
#include "game/props/fire/DissolvePickupFireAffectable.h"

namespace fernwick {

namespace {
constexpr float NailDriveDuration = 0.25f;
/// A surface steeper than this is a wall; a poster is not nailed to floors, tables or ceilings.
constexpr float MostWallNormalY = 0.5f;
/// The paper's back stands this far off the wall it is nailed to: clear of a wall's facing (bricks, tiles) that stands
/// a little proud of the wall's own surface.
constexpr float WallGap = 0.006f;
/// Metres by which the wall under the paper may lie nearer or farther than under the strip that found it, as round a
/// sign that stands out from the wall, and degrees by which it may turn away.
constexpr float FlatWithin = 0.05f;
constexpr float FlatWithinDegrees = 20;
/// The share of each strip, across and up, about its middle, that must lie on the wall.
constexpr float MustLieFlat = 0.5f;
}  // namespace

void Poster::Describe(Schema<Poster>& schema) {
    schema.Field("connectRadius", &Poster::_connectRadius)
        .Required("connectLayer", &Poster::_connectLayer)
        .Required("connectablePickups", &Poster::_connectablePickups)
        .Field("connectSound", &Poster::_connectSound)
        .Field("unConnectSound", &Poster::_unConnectSound)
        .Required("connectNail", &Poster::_connectNail)
        .Required("connectNailFrom", &Poster::_connectNailFrom)
        .Required("connectNailTo", &Poster::_connectNailTo)
        .Required("hintPoint", &Poster::_hintPoint)
        .Required("fxPoint", &Poster::_fxPoint)
        .Field("hintOffset", &Poster::_hintOffset)
        .Field("pickups", &Poster::_pickups)
        .Field("connectDetectDuration", &Poster::_connectDetectDuration)
        .Field("connectDuration", &Poster::_connectDuration);
}

void Poster::Inject(Container& services) {
    services.Fill(_audioManager, _persistentUpdateService);
    _objectPooler = services.TryResolve<ObjectPooler>();
}

void Poster::Awake() {
    if (_pickups.empty()) _pickups = GetComponentsInChildren<Pickup>(Inactive::Include);
    for (const Ref<Pickup>& pickup : _connectablePickups) {
        if (std::ranges::find(_pickups, pickup) == _pickups.end())
            throw std::invalid_argument(Owner().Name() + " can be nailed up by a strip that is not its own");
    }
    _hintPointOffset = _hintPoint->Position() - Owner().Position();
    _dissolvePickupFireAffectable = GetComponent<DissolvePickupFireAffectable>();
}

void Poster::Start() {
    if (_objectPooler) _connectFxPool = _objectPooler->GetPooler<ParticlesPool>(ObjectPoolType::PosterConnectFx);
    _startRootPose = Owner().WorldPose();
    for (const Ref<Pickup>& pickup : _pickups) _startPoses.push_back(pickup->Owner().LocalPose());
    SetPinned(_isConnected);
    if (_dissolvePickupFireAffectable) _dissolvePickupFireAffectable->OnFireAffected.Add(this, &Poster::OnBurnt);
}

void Poster::OnEnable() {
    for (const Ref<Pickup>& pickup : _pickups) {
        ListenWhileEnabled(pickup, &Pickup::OnGrabbed, [this](GripBase&, HandType) { OnPickupGrabbed(); });
        ListenWhileEnabled(pickup, &Pickup::OnUngrabbed, [this](GripBase&) { OnPickupUngrabbed(); });
    }
    if (!_isConnected) StartStepping();
}

void Poster::OnDisable() {
    _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    UpdateTargetFxState(false);
}

// Nailed up, a poster has nothing to do until it is torn down; off the wall it looks for one while it is held.
void Poster::StartStepping() {
    if (_updateHandle.IsRegistered(PersistentUpdateType::Regular) || !IsActiveAndEnabled()) return;
    _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular, {this, &Poster::UpdateStep}, _updateHandle,
                                             false);
}

void Poster::OnDestroy() {
    if (_connectNail) Tweens::Kill(*_connectNail);
    if (_dissolvePickupFireAffectable) _dissolvePickupFireAffectable->OnFireAffected.Remove(this, &Poster::OnBurnt);
}

bool Poster::IsGrabbed() const {
    return std::ranges::any_of(_pickups, [](const Ref<Pickup>& pickup) { return pickup && pickup->CheckIsGrabbed(); });
}

void Poster::InitializeFx(Ref<SceneObject> pickupFx, Ref<SceneObject> targetFx) {
    _aimPickupFx = pickupFx;
    _aimTargetFx = targetFx;
}

void Poster::UpdateTargetFxState(bool shown) {
    for (const Ref<SceneObject>& marker : {_aimPickupFx, _aimTargetFx}) {
        if (marker && marker->IsActiveSelf() != shown) marker->SetActive(shown);
    }
}

void Poster::OnPickupGrabbed() {
    if (_isHeld) return;
    _isHeld = true;
    if (_isConnected) Unconnect();
    SetPinned(false);
    CarryChildSegments();
    OnGrab(*this);
}

void Poster::OnPickupUngrabbed() {
    RestoreChildSegments();
    _isHeld = false;
    if (_connectToHit) TryToConnectToHit();
    OnUngrab(*this);
}

void Poster::Unconnect() {
    _isConnected = false;
    StartStepping();
    if (_connectFxPool) _connectFxPool->PlayAt(_fxPoint->Position(), _fxPoint->Rotation());
    OnDisconnect(*this);
    OnWorkStarted(*this);
    OnWorkStopped(*this);
    OnCompleteHint();
    _audioManager->PlaySound(_unConnectSound, Owner());
    Tweens::Kill(*_connectNail);
    _connectNail->SetActive(false);
    // Off the wall it is only paper: whatever holds it, the rest of it swings, and let go it falls.
    if (!_isHeld) SetPinned(false);
}

void Poster::OnBurnt() {
    _isConnected = false;
    StartStepping();
    OnDisconnect(*this);
    OnWorkStarted(*this);
    OnWorkStopped(*this);
    OnCompleteHint();
    Tweens::Kill(*_connectNail);
    _connectNail->SetActive(false);
    RestoreChildSegments();
    SetPinned(false);
    for (const Ref<Pickup>& pickup : _pickups) {
        pickup->SetIsGrabbable(false);
        pickup->Arbiter().Claim(&_dissolvePickupFireAffectable,
                                {.reason = PickupHolding::Kept, .excludeLayers = LayerMask::Everything});
    }
    _connectToHit.reset();
    UpdateTargetFxState(false);
    _isHeld = false;
}

void Poster::TryToConnectToHit() {
    const RaycastHit hit = *_connectToHit;
    const size_t index = IndexOf(*_connectPickup);
    _connectToHit.reset();
    _isConnected = true;
    UpdateTargetFxState(false);
    _currentConnectTime = _connectDuration;

    SetPinned(true);
    LayOut(LaidOutAt(hit, *_connectPickup, index));

    OnConnect(*this);
    _audioManager->PlaySound(_connectSound, Owner());
    _connectNail->SetActive(true);
    const Pose from = _connectNailFrom->LocalPose();
    const Pose to = _connectNailTo->LocalPose();
    Tweens::Kill(*_connectNail);
    _connectNail->SetLocalPose(from);
    Tweens::Custom(_connectNail.Get(), NailDriveDuration,
                   [nail = _connectNail, from, to](float t) { nail->SetLocalPose(Lerp(from, to, Clamp01(t))); });
}

size_t Poster::IndexOf(const Pickup& strip) const {
    return static_cast<size_t>(std::ranges::find(_pickups, &strip) - _pickups.begin());
}

// Flat on the wall, upright, with the strip that found it where it was let go.
Pose Poster::LaidOutAt(const RaycastHit& hit, const Pickup& strip, size_t index) const {
    Vec3 up = Vector::Up - hit.normal * Dot(Vector::Up, hit.normal);
    if (Length(up) < 0.01f) up = strip.Owner().Rotation() * Vector::Up;
    const Vec3 onWall = strip.Owner().Position();
    const Pose laid{onWall - hit.normal * (Dot(onWall - hit.point, hit.normal) - WallGap),
                    LookRotation(hit.normal, up)};
    return laid * Inverse(_startPoses[index]);
}

// Only a wall takes a poster: under the middle of every strip, laid out as it would be, the same flat face as under the
// strip that found it. A pot, a pipe or a column would leave a corner of that hanging in the air or turned away.
bool Poster::FitsFlatAt(const RaycastHit& hit, const Pickup& strip) const {
    const size_t index = IndexOf(strip);
    if (index >= _startPoses.size()) return false;
    const Pose root = LaidOutAt(hit, strip, index);
    const QueryFilter filter{_connectLayer, Triggers::Ignore};
    const float leastDot = std::cos(FlatWithinDegrees * DegToRad);
    for (size_t i = 0; i < _pickups.size() && i < _startPoses.size(); ++i) {
        const Ref<BoxCollider> box = _pickups[i]->Owner().GetComponent<BoxCollider>();
        if (!box) continue;
        const Pose laid = root * _startPoses[i];
        // Its edges may lap over the edge of the wall, a frame or a screen beside it: the middle half of each strip
        // must lie on the wall.
        const Vec3 half = box->Size() * (0.5f * MustLieFlat);
        for (const Vec2& corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
            const Vec3 point = laid.TransformPoint(box->Center() + Vec3(corner.x * half.x, corner.y * half.y, 0));
            // From just in front of the paper: what stands out further there, a lamp or a panel beside the spot, is
            // passed over, as the paper may lap over its edge.
            const Vec3 out = point + hit.normal * (WallGap + FlatWithin);
            const std::optional<RaycastHit> under =
                Physics::Raycast({out, -hit.normal}, WallGap + 2 * FlatWithin, filter);
            if (!under || Dot(under->normal, hit.normal) < leastDot) return false;
        }
    }
    return true;
}

void Poster::LayOut(const Pose& root) {
    for (const Ref<Pickup>& pickup : _pickups) {
        if (pickup->Owner().Parent() != &Owner()) pickup->Owner().SetParent(&Owner(), Keep::WorldPose);
    }
    Owner().SetWorldPose(root);
    for (size_t i = 0; i < _pickups.size() && i < _startPoses.size(); ++i) {
        _pickups[i]->Owner().SetLocalPose(_startPoses[i]);
        if (const Ref<RigidBody> body = _pickups[i]->RigidbodyRoot()) {
            body->SetVelocity(Vector::Zero);
            body->SetAngularVelocity(Vector::Zero);
        }
    }
}

void Poster::SetPinned(bool pinned) {
    for (const Ref<Pickup>& pickup : _pickups) {
        if (pinned) {
            pickup->Arbiter().Claim(&_isConnected, {.reason = PickupHolding::Kept, .mode = BodyMode::Kinematic});
        } else {
            pickup->Arbiter().Release(&_isConnected);
        }
    }
}

void Poster::CarryChildSegments() {
    _isCarried = true;
    for (const Ref<Pickup>& pickup : _pickups) {
        // Whatever strip the hand holds, the poster is in the hand: taking another of its strips is no new grab.
        if (pickup->IsInHand()) {
            pickup->Arbiter().Release(&_isCarried);
            continue;
        }
        pickup->SetIsGrabbable(false);
        pickup->Arbiter().Claim(
            &_isCarried,
            {.reason = PickupHolding::Kept, .mode = BodyMode::Dynamic, .excludeLayers = LayerMask::Everything});
    }
}

void Poster::RestoreChildSegments() {
    _isCarried = false;
    for (const Ref<Pickup>& pickup : _pickups) {
        if (!pickup->IsInHand()) pickup->SetIsGrabbable(true);
        pickup->Arbiter().Release(&_isCarried);
    }
}

void Poster::ResetState() {
    Tweens::Kill(*_connectNail);
    if (_dissolvePickupFireAffectable) _dissolvePickupFireAffectable->Refresh();
    for (const Ref<Pickup>& pickup : _pickups) pickup->Arbiter().Release(&_dissolvePickupFireAffectable);
    RestoreChildSegments();
    SetPinned(true);
    LayOut(_startRootPose);
    _connectToHit.reset();
    _currentConnectDetectTime = 0;
    _currentConnectTime = 0;
    _isReseted = true;
    _isConnected = true;
    _isHeld = false;
    UpdateTargetFxState(false);
    _connectNail->SetLocalPose(_connectNailTo->LocalPose());
    _connectNail->SetActive(true);
}

void Poster::GunAffect(IGun& gun, const RaycastHit&, float, Vec3) {
    if (gun.GetGunType() == GunType::Harpoon) Unconnect();
}

void Poster::UpdateStep(float deltaTime) {
    _currentConnectTime = Max(0.0f, _currentConnectTime - deltaTime);
    if (_isConnected) return _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
    _currentConnectDetectTime = Max(0.0f, _currentConnectDetectTime - deltaTime);
    if (!IsGrabbed()) return;
    SearchSurface();
}

void Poster::SearchSurface() {
    const float radius = _connectRadius;
    const QueryFilter filter{_connectLayer, Triggers::Ignore};
    const RaycastHit* found = nullptr;
    std::optional<RaycastHit> hit;
    const auto held = std::ranges::find_if(_pickups, [](const Ref<Pickup>& pickup) { return pickup->IsInHand(); });
    bool heldFound = false;
    for (const Ref<Pickup>& pickup : _connectablePickups) {
        const Vec3 position = pickup->Owner().Position();
        // The strips that swing from the hand pass through walls: one that has swung through would find the wall's
        // far side, in the next room.
        if (held != _pickups.end() && *held != pickup &&
            Physics::Linecast((*held)->Owner().Position(), position, filter))
            continue;
        const Vec3 across = pickup->Owner().Forward();
        hit.reset();
        for (const Vec3& direction : {across, -across}) {
            // Nearest first. What the sphere starts in is passed over, as the far side of a thin wall, or the wall
            // beside a strip held in a corner, would otherwise hide the wall before it.
            std::array<RaycastHit, 8> hits;
            const int count =
                Physics::SphereCastAll({position - direction * radius, direction}, radius, hits, radius, filter);
            for (const RaycastHit& each : std::span(hits).first(count)) {
                // The face towards the strip.
                if (each.distance > 0 && Abs(each.normal.y) < MostWallNormalY &&
                    Dot(each.normal, position - each.point) > 0 && FitsFlatAt(each, *pickup)) {
                    hit = each;
                    break;
                }
            }
            if (hit) break;
        }
        if (!hit || heldFound) continue;
        _connectToHit = hit;
        _connectPickup = pickup;
        found = &*_connectToHit;
        // The poster goes up where the hand puts it: what the strip in the hand finds is kept.
        heldFound = held != _pickups.end() && *held == pickup;
    }
    if (found) {
        UpdateTargetFxState(true);
        if (_aimTargetFx) _aimTargetFx->SetPosition(found->point);
        if (_aimPickupFx) _aimPickupFx->SetPosition(_connectPickup->Owner().Position());
        _currentConnectDetectTime = _connectDetectDuration;
        return;
    }
    if (_currentConnectDetectTime <= 0) _connectToHit.reset();
    UpdateTargetFxState(false);
}

}  // namespace fernwick
