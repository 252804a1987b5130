/*
 * Swaps a whole object for its loose parts, and can put it together again. Awake records each
 * part's pose, scale and colliders; Break frees the parts, tells the listeners and parks the whole
 * out of sight; Repair puts the parts back from those records. Two timed routines follow a break:
 * one lets the parts pass through each other briefly, the other shrinks them away. Both work on
 * the same parts as Repair, so the order of stopping, freezing and hiding matters.
 */
#include "game/props/breakables/Breakable.h"

#include <ranges>

#include "engine/base/Random.h"

namespace fernwick {
namespace {

constexpr float SelfCollisionDelay = 0.2f;
constexpr float ShotRadius = 3;
constexpr float ParkingDepth = -50;
constexpr float ParkingSpread = 10;

// Shots of any other type leave the object whole.
bool Shatters(GunType type) {
    using enum GunType;
    return type == Pistol || type == Shotgun || type == LaserGun || type == Grenade || type == NailGunBullet;
}

}  // namespace

void Breakable::Describe(Schema<Breakable>& schema) {
    schema.Field("breakableParts", &Breakable::_breakableParts)
        .Field("breakablesParent", &Breakable::_breakablesParent)
        .Field("pickup", &Breakable::_pickup)
        .Field("hintOffset", &Breakable::_hintOffset)
        .Field("incomeType", &Breakable::_incomeType)
        .Field("affectableByGun", &Breakable::_affectableByGun)
        .Field("deactivatePartsOnStart", &Breakable::_deactivatePartsOnStart)
        .Field("ignorePartsCollisionOnBreak", &Breakable::_ignorePartsCollisionOnBreak)
        .Field("deactivatePatsOnBreak", &Breakable::_deactivatePatsOnBreak)
        .Field("deactivateOnBreakDelay", &Breakable::_deactivateOnBreakDelay)
        .Field("scaleDownOnBreakDuration", &Breakable::_scaleDownOnBreakDuration)
        .Field("nonDeactivateParts", &Breakable::_nonDeactivateParts);
}

void Breakable::Awake() {
    // Parts that were listed by hand win; the parent is searched only when there are none.
    // Inactive ones are included, as parts may be hidden from the outset.
    if (_breakableParts.empty() && _breakablesParent) {
        _breakableParts = _breakablesParent->GetComponentsInChildren<RigidBody>(Inactive::Include);
    }
    for (const Ref<RigidBody>& body : _breakableParts) {
        const SceneObject& object = body->Owner();
        _parts.push_back({.body = body,
                          .savedPose = object.LocalPose(),
                          .savedScale = object.LocalScale(),
                          .colliders = body->GetComponentsInChildren<Collider>(Inactive::Include),
                          .controller = body->GetComponent<ObjectActivityController>()});
    }
    // The pieces pass through each other for a moment as they fly apart, which may be long after the club opened.
    if (_ignorePartsCollisionOnBreak && _deactivatePartsOnStart) {
        size_t colliders = 0;
        for (const Part& part : _parts) colliders += part.colliders.size();
        for (const Part& part : _parts) {
            // A collider ignores those of the other parts, not its own part's. With parts of 2, 1
            // and 1 colliders the total is 4, so each collider of the first needs room for 2 and
            // the others for 3.
            for (Collider* collider : part.colliders) collider->MakeRoomToIgnore(colliders - part.colliders.size());
        }
    }
    // And its parts shrink away, which a flame or a blast may leave a dozen bottles doing in one frame.
    if (_deactivatePatsOnBreak) {
        _shrinkingParts.reserve(_parts.size());
        _shrinkingScales.reserve(_parts.size());
    }
    _objectActivityController = GetComponent<ObjectActivityController>();
    // Remembered because HideWhole switches it off; OnEnable puts it back when the object is shown
    // again.
    if (_objectActivityController) _defaultManipulatePhysic = _objectActivityController->NeedToManipulatePhysicsBody();
}

void Breakable::OnEnable() {
    if (_objectActivityController) _objectActivityController->SetNeedToManipulatePhysicsBody(_defaultManipulatePhysic);
}

void Breakable::Start() {
    if (!_deactivatePartsOnStart) return;
    for (const Part& part : _parts) part.body->Owner().SetActive(false);
}

// The routines run on another object, and would outlive this one.
void Breakable::OnDestroy() {
    _selfCollision.Stop();
    _cleanUp.Stop();
}

std::optional<PickupTypes> Breakable::PickupType() const {
    if (!_pickup) return std::nullopt;
    return _pickup->PickupType();
}

void Breakable::Break() {
    if (_isBreaked || !_canBeBreaked) return;
    if (_objectActivityController) _objectActivityController->ActivateObject();
    // Set before any listener runs, so that a listener which calls Break again is turned away at
    // the top.
    _isBreaked = true;

    ReleaseParts();
    ReleaseConnectables();
    OnBreak(*this);
    OnCompleteHint();
    _breakablesLogic->NotifyBroken(*this);
    // Comes last so that listeners still find the whole in its place: Bottle, for one, reads its
    // pose for the effects.
    HideWhole();
}

void Breakable::Break(Vec3 forcePoint, float force, float radius) {
    // Without this, a blow to an object that is already broken would pass the check below and
    // scatter its parts again.
    if (_isBreaked) return;
    Break();
    // Still whole when breaking is not allowed at present, and then there are no loose parts to
    // push.
    if (!_isBreaked) return;
    for (const Part& part : _parts) part.body->AddExplosionForce(force, forcePoint, radius);
}

void Breakable::GunAffect(IGun& gun, const RaycastHit& hit, float force, Vec3) {
    if (_affectableByGun && Shatters(gun.GetGunType())) Break(hit.point, force, ShotRadius);
}

void Breakable::ReleaseParts() {
    for (const Part& part : _parts) {
        // Detached first, or the parts would be moved and deactivated together with the whole in
        // HideWhole.
        part.body->Owner().SetParent(nullptr);
        part.body->Owner().SetActive(true);
        part.body->SetKinematic(false);
        part.body->WakeUp();
    }
    // Parts that were showing all along have settled against each other already.
    if (_ignorePartsCollisionOnBreak && _deactivatePartsOnStart) {
        _routineHost->RestartRoutine(_selfCollision, SelfCollisionRoutine());
    }
    if (_deactivatePatsOnBreak) _routineHost->RestartRoutine(_cleanUp, CleanUpRoutine());
}

void Breakable::ReleaseConnectables() {
    // Works on a copy, so that the loop holds even if Unconnect alters the list.
    const std::vector<Ref<IConnectable>> stuck = _connectables;
    for (IConnectable* connectable : stuck | std::views::reverse) {
        if (connectable) connectable->Unconnect();
    }
}

void Breakable::HideWhole() {
    const float x = Random::Range(-ParkingSpread, ParkingSpread);
    const float z = Random::Range(-ParkingSpread, ParkingSpread);
    // Ends up at a height of -50, at a random spot up to 10 to either side of the origin along x
    // and z.
    Owner().SetPosition({x, ParkingDepth, z});
    for (const Part& part : _parts) {
        if (part.controller) part.controller->ActivateObject();
    }
    OnBeginDisable();
    // Or going to sleep would leave the body kinematic for whoever repairs it.
    if (_objectActivityController) _objectActivityController->SetNeedToManipulatePhysicsBody(false);
    Owner().SetActive(false);
}

void Breakable::Repair() {
    // Stopped before anything is restored, or the routine would go on shrinking parts that have
    // just been put back.
    _cleanUp.Stop();
    for (const Part& part : _parts) part.body->Owner().SetActive(false);
    // Undoes a freeze that the stopped routine had no chance to lift. When nothing was shrinking
    // the list is empty and this does nothing.
    FreezePartsToClean(false);

    for (const Part& part : _parts) {
        SceneObject& object = part.body->Owner();
        // The parent comes first, because the saved pose and scale are relative to it.
        object.SetParent(_breakablesParent);
        object.SetLocalPose(part.savedPose);
        // Needed after a finished clean-up, which leaves the parts at scale zero.
        object.SetLocalScale(part.savedScale);
        if (!part.body->IsKinematic()) part.body->Stop();
    }
    // From here on it can break again. Repair itself neither moves the whole back from its parking
    // place nor activates it.
    _isBreaked = false;
    OnRepair(*this);
    _breakablesLogic->NotifyRepaired(*this);
}

void Breakable::IgnorePartCollisions(bool ignore) {
    for (auto first = _parts.begin(); first != _parts.end(); ++first) {
        // Starting after the first takes each pair once: three parts give 1-2, 1-3 and 2-3.
        // Colliders within one part are not paired.
        for (auto second = first + 1; second != _parts.end(); ++second) {
            for (Collider* a : first->colliders) {
                for (Collider* b : second->colliders) a->IgnoreCollision(*b, ignore);
            }
        }
    }
}

Routine Breakable::SelfCollisionRoutine() {
    IgnorePartCollisions(true);
    co_await Seconds(SelfCollisionDelay);
    IgnorePartCollisions(false);
}

Routine Breakable::CleanUpRoutine() {
    co_await Seconds(_deactivateOnBreakDelay);
    FreezePartsToClean(true);

    _shrinkingScales.clear();
    // Kept in the same order as the shrinking parts, since the loop below matches them by index.
    for (const Part* part : _shrinkingParts) _shrinkingScales.push_back(part->body->Owner().LocalScale());
    // A duration of 0 skips the loop, and the division with it, so the parts vanish at once.
    for (float elapsed = 0; elapsed < _scaleDownOnBreakDuration; elapsed += Time::DeltaTime()) {
        // With a duration of 0.5 and 0.1 elapsed, 0.8 of the starting scale is left. It is taken
        // from that scale each time, so the steps do not compound.
        const float left = 1 - elapsed / _scaleDownOnBreakDuration;
        for (size_t i = 0; i < _shrinkingScales.size(); ++i) {
            _shrinkingParts[i]->body->Owner().SetLocalScale(_shrinkingScales[i] * left);
        }
        co_await NextFrame();
    }
    for (const Part* part : _shrinkingParts) {
        part->body->Owner().SetActive(false);
        part->body->Owner().SetLocalScale(Vector::Zero);
    }
    // Done once the parts are inactive, so they get their colliders and physics back without
    // showing up in the scene, ready for the next break.
    FreezePartsToClean(false);
}

// A shrinking part is taken out of the simulation, which would otherwise rebuild its shape in every frame.
void Breakable::FreezePartsToClean(bool frozen) {
    if (frozen) {
        for (const Part& part : _parts) {
            // Points into _parts, whose elements must therefore stay where they are after Awake.
            // Parts listed as not to be deactivated are left lying as they are.
            if (std::ranges::count(_nonDeactivateParts, part.body) == 0) _shrinkingParts.push_back(&part);
        }
    }
    for (const Part* part : _shrinkingParts) {
        part->body->SetKinematic(frozen);
        for (Collider* collider : part->colliders) collider->SetEnabled(!frozen);
    }
    // Cleared on release so that the next clean-up does not list a part twice.
    if (!frozen) _shrinkingParts.clear();
}

}  // namespace fernwick
