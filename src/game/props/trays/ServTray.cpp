/*
 * Keeps the list of items riding on a tray and sets how hard a blow the tray withstands. Items
 * enter and leave through AddServable and RemoveServable, while dropping or breaking takes the
 * whole list at once and calls UnServ on what is still there. A blow raises an event and pushes
 * the body, then shuts out further ones through _isDropped. SetHeldProtection changes the break
 * multiplier while the tray is held and fades it back to 1 after release.
 */
#include "game/props/trays/ServTray.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/props/breakables/BreakOnCollision.h"
#include "game/props/breakables/Breakable.h"
#include "game/props/trays/IServable.h"
#include "game/spatial/activity/ObjectActivityController.h"

namespace fernwick {

void ServTray::Describe(Schema<ServTray>& schema) {
    schema.Required("servContainer", &ServTray::_servContainer)
        .Required("servContainerStatic", &ServTray::_servContainerStatic)
        .Field("servPoints", &ServTray::_servPoints)
        .Field("servStaticPoints", &ServTray::_servStaticPoints)
        .Field("heldForceMultiplier", &ServTray::_heldForceMultiplier)
        .Field("collisionImpulseMultiplier", &ServTray::_collisionImpulseMultiplier)
        .Field("collisionImpulseUpMultiplier", &ServTray::_collisionImpulseUpMultiplier)
        .Field("forceRestoreDuration", &ServTray::_forceRestoreDuration);
}

void ServTray::Awake() {
    _objectActivityController = GetComponent<ObjectActivityController>();
    _breakOnCollision = GetComponent<BreakOnCollision>();
    _breakable = GetComponent<Breakable>();
    _rigidbody = GetComponent<RigidBody>();
    if (_servStaticPoints.size() < _servPoints.size())
        Log::Error(
            "{}: ServTray.servStaticPoints has {} points for {} servPoints; a tray collects as many as it serves",
            Owner().Path(), _servStaticPoints.size(), _servPoints.size());
}

void ServTray::OnEnable() {
    _isDropped = false;
    _restoreBreakForceRoutine.Stop();
    if (_breakOnCollision) _breakOnCollision->SetForceMultiplier(1);
    if (_breakable) ListenWhileEnabled(_breakable, &Breakable::OnBreak, &ServTray::OnBroken);
}

// Its carrier hears of the break itself, so the items go without a word that the tray is empty.
void ServTray::OnBroken(Breakable&) {
    // The list is emptied before the items are released, so a RemoveServable call made during the
    // release finds nothing, returns false and raises no event, and the loop runs over a list that
    // cannot change.
    const std::vector<Ref<IServable>> items = std::exchange(_servItems, {});
    for (const Ref<IServable>& item : items)
        if (item) item->UnServ();
}

void ServTray::AddServable(IServable& servable) {
    const Ref<IServable> item = servable;
    if (std::ranges::find(_servItems, item) == _servItems.end()) _servItems.push_back(item);
}

bool ServTray::RemoveServable(IServable& servable) {
    const auto listed = std::ranges::find(_servItems, Ref<IServable>(servable));
    if (listed == _servItems.end()) return false;
    _servItems.erase(listed);
    if (_servItems.empty()) OnTrayBecameEmpty();
    return true;
}

void ServTray::DropAllServables() {
    const std::vector<Ref<IServable>> items = std::exchange(_servItems, {});
    for (const Ref<IServable>& item : items)
        if (item) item->UnServ();
    // Raised once, after the last release, and not at all for a tray that was already empty.
    if (!items.empty()) OnTrayBecameEmpty();
}

void ServTray::ReceiveHitImpulse(Vec3 impulse, Vec3 point) {
    if (_isDropped) return;
    OnCollideWithPlayer();
    if (_rigidbody) {
        _rigidbody->AddForceAtPosition(impulse * _collisionImpulseMultiplier, point, ForceMode::Impulse);
        _rigidbody->AddForce(Vector::Up * _collisionImpulseUpMultiplier, ForceMode::Impulse);
    }
    // Set after the event, because a handler may call SetHeldProtection, which can clear the flag;
    // set earlier, it could let a second blow through.
    _isDropped = true;
}

void ServTray::SetHeldProtection(bool held) {
    if (!_breakOnCollision) return;
    _isDropped = false;
    // A fade still running would overwrite the held multiplier on its next frame.
    _restoreBreakForceRoutine.Stop();
    if (held) {
        _breakOnCollision->SetForceMultiplier(_heldForceMultiplier);
        return;
    }
    // An inactive tray starts no fade; OnEnable sets its multiplier to 1 instead.
    if (Owner().IsActive()) _restoreBreakForceRoutine = StartRoutine(RestoreBreakForceRoutine());
}

// Fades in a straight line from the current multiplier: from 5 over 1 second it is 5 + (1 - 5) *
// 0.25 = 4 after a quarter of a second and 3 after half. A duration of zero or less goes to 1 at
// once.
Routine ServTray::RestoreBreakForceRoutine() {
    const float start = _breakOnCollision->ForceMultiplier();
    if (_forceRestoreDuration > 0) {
        for (float elapsed = 0; elapsed < _forceRestoreDuration;) {
            elapsed += Time::DeltaTime();
            const float t = Clamp01(elapsed / _forceRestoreDuration);
            _breakOnCollision->SetForceMultiplier(start + (1 - start) * t);
            co_await NextFrame();
        }
    }
    _breakOnCollision->SetForceMultiplier(1);
}

}  // namespace fernwick
