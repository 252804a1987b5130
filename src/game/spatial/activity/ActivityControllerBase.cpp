/*
 * Carries out the sleep and wake of a physics object and holds the waits that come before a sleep.
 * A subclass fills the body lists, calls GatherPartners, and awaits WaitUntilReadyToSleep before
 * SleepPartnersAndBodies; WakeBodiesAndPartners is the way back. The two mirror each other:
 * partners hear of a sleep before the bodies are frozen, and of a wake after the bodies are free.
 * Keeping _isActive in step is left to the subclass, as nothing here writes it.
 */
#include "game/spatial/activity/ActivityControllerBase.h"

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/RigidBody.h"
#include "game/spatial/activity/IBodyOwner.h"

namespace fernwick {
namespace {

// The limit is a squared speed, so it stands for 0.001: a body drifting at 0.002 gives 4e-6 and
// still counts as moving.
constexpr float MIN_SLEEP_THRESHOLD_SQR = 1e-6f;

// A missing body counts as at rest, so that it cannot hold up a sleep for good.
bool IsAtRest(const PhysicsBody* body, float maxSpinSquared) {
    return !body || body->IsSleeping() ||
           (LengthSquared(body->Velocity()) <= MIN_SLEEP_THRESHOLD_SQR &&
            LengthSquared(body->AngularVelocity()) <= maxSpinSquared);
}

}  // namespace

void ActivityControllerBase::Describe(Schema<ActivityControllerBase>& schema) {
    using Self = ActivityControllerBase;
    // Late, so that the bodies and partners have set themselves up before they are gathered.
    schema.ExecutionOrder(999)
        .Field("needToManipulatePhysicsBody", &Self::_needToManipulatePhysicsBody)
        .Field("canIgnorePhysicsActivityOnDisable", &Self::_canIgnorePhysicsActivityOnDisable)
        .Field("doNotDisableRoot", &Self::_doNotDisableRoot)
        .Field("skipRootPhysicsBody", &Self::_skipRootPhysicsBody)
        .Field("associatedHandlers", &Self::_associatedHandlers);
}

void ActivityControllerBase::AddKinematicLock(RigidBody& body) { _kinematicLocked.insert(body); }

// Locks are read only on waking, so a body that is already kinematic stays so until the next wake.
void ActivityControllerBase::RemoveKinematicLock(RigidBody& body) { _kinematicLocked.erase(body); }

void ActivityControllerBase::DisableDeactivationCoroutines() {
    _startUpWait.Stop();
    _sleepSequence.Stop();
}

void ActivityControllerBase::GatherPartners(std::span<const Ref<Component>> except) {
    _deactivationBlockers = GetComponentsInChildren<IDeactivationBlocker>();
    _activityHandlerObjects = GetComponentsInChildren<IActivationHandler>();
    // An associate that is also in the tree is added once, or it would be told twice of each
    // change. The exceptions are erased last, so they hold for associates too.
    for (const Ref<Component>& associate : _associatedHandlers) {
        const Ref<IActivationHandler> handler = associate.As<IActivationHandler>();
        if (handler && std::ranges::count(_activityHandlerObjects, handler) == 0)
            _activityHandlerObjects.push_back(handler);
    }
    for (const Ref<Component>& excepted : except) std::erase(_activityHandlerObjects, excepted);
}

bool ActivityControllerBase::CanWakeByPresence() const {
    return !_isActive && (_articulationBodies.empty() || (!_sleepSequence && !_startUpWait));
}

Routine ActivityControllerBase::WaitUntilReadyToSleep(float maxLinkSpinSquared) {
    // The blockers are asked one after another, and one that has agreed is not asked again, even
    // if a later one takes long.
    for (const Ref<IDeactivationBlocker>& blocker : _deactivationBlockers) {
        co_await Until([&] { return !blocker || blocker->IsCanBeDeactivated(); });
    }
    if (_canIgnorePhysicsActivityOnDisable) co_return;
    co_await Until([this] { return AreRigidbodiesAtRest(); });
    co_await Until([&] { return LeavesRootAwake() || AreLinksAtRest(maxLinkSpinSquared); });
}

bool ActivityControllerBase::AreRigidbodiesAtRest() const {
    for (size_t i = LeavesRootAwake() ? 1 : 0; i < _rigidbodies.size(); ++i) {
        // Infinity leaves spin out of the test: a rigid body that turns on the spot is at rest,
        // while a link is held to a real limit.
        if (!IsAtRest(_rigidbodies[i], Infinity)) return false;
    }
    return true;
}

bool ActivityControllerBase::AreLinksAtRest(float maxSpinSquared) const {
    return std::ranges::all_of(_articulationBodies,
                               [&](ArticulationBody* link) { return IsAtRest(link, maxSpinSquared); });
}

void ActivityControllerBase::WakeBodiesAndPartners() {
    if (_needToManipulatePhysicsBody) {
        for (size_t i = FirstManaged(); i < _rigidbodies.size(); ++i) {
            RigidBody* body = _rigidbodies[i];
            if (!body || _kinematicLocked.contains(body)) continue;
            if (!body->IsKinematic()) body->Stop();
            if (const Ref<IBodyOwner> owner = body->GetComponent<IBodyOwner>()) {
                owner->ReleaseSleep(this);
            } else {
                body->SetKinematic(false);
            }
        }
        for (size_t i = FirstManaged(); i < _articulationBodies.size(); ++i) {
            // Without a record there has been no sleep yet, and every managed link is switched on.
            if (_articulationBodies[i] && (_articulationSettings.empty() || _articulationSettings[i].WasActive))
                _articulationBodies[i]->SetEnabled(true);
        }
    }
    for (IActivationHandler* partner : _activityHandlerObjects) {
        if (partner) partner->OnActivateObject();
    }
}

void ActivityControllerBase::SleepPartnersAndBodies() {
    for (IActivationHandler* partner : _activityHandlerObjects) {
        if (partner) partner->OnDeactivateObject();
    }
    if (!_needToManipulatePhysicsBody) return;

    for (size_t i = FirstManaged(); i < _rigidbodies.size(); ++i) {
        RigidBody* body = _rigidbodies[i];
        if (!body) continue;
        // The motion is taken off while the body is still dynamic; freezing it comes last.
        if (!body->IsKinematic()) body->Stop();
        body->Sleep();
        if (const Ref<IBodyOwner> owner = body->GetComponent<IBodyOwner>()) {
            owner->ClaimSleep(this, true, LayerMask::Nothing);
        } else {
            body->SetKinematic(true);
        }
    }

    // Recorded once, before the first switching off. Taken again at a second sleep in a row, it
    // would note the links as off, and they would never wake.
    if (_articulationSettings.empty()) {
        for (const ArticulationBody* link : _articulationBodies)
            _articulationSettings.push_back({.WasActive = link && link->IsEnabled()});
    }
    // From the tips inwards, so that no link is ever left without its parent.
    for (size_t i = _articulationBodies.size(); i-- > FirstManaged();) {
        // With three links i runs 2, 1, 0, or just 2, 1 when the root is skipped.
        ArticulationBody* link = _articulationBodies[i];
        if (link && _articulationSettings[i].WasActive && !(i == 0 && LeavesRootAwake() && link->IsRoot()))
            link->SetEnabled(false);
    }
}

}  // namespace fernwick
