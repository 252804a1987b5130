/*
 * Takes a component through waking, enabling and disabling, and ends its listening when it stops.
 * WakeIfDue brings it to Awake once its object is active; Settle then compares what should run
 * with _running and calls a hook only on a difference. Hooks go through Call, which logs what they
 * throw, so the new state stands even then.
 */
#include "engine/scene/Component.h"

#include "engine/base/Random.h"
#include "engine/base/TypeName.h"
#include "engine/scene/objects/World.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    Settle();
}

void Component::Destroy() { World::Current().DestroyLater(*this); }

void Component::Call(void (Component::*hook)(), const char* name) {
    const Random::Drawing drawing(*this);
    try {
        (this->*hook)();
    } catch (...) {
        Log::CurrentException(fmt::format("{}::{} of {}", TypeName(typeid(*this)), name, _owner->Path()));
    }
}

void Component::Tether(ObjectHandle source, EventBase& event, ErasedDelegate listener) {
    if (!_running) {
        if (_stage != Stage::Awake) {
            throw std::logic_error(fmt::format("{} of {} listens to an event before it is enabled",
                                               TypeName(typeid(*this)), _owner->Path()));
        }
        return;
    }
    event.AddErased(listener);
    _listening.push_back({source, &event, std::move(listener)});
}

void Component::WakeIfDue() {
    if (_stage != Stage::Injected || !_owner->IsActive() || _dying) return;
    // Set before the hook, so that a nested call cannot wake it twice and a Settle from inside
    // Awake does not enable it yet.
    _stage = Stage::Waking;
    Call(&Component::Awake, "Awake");
    _stage = Stage::Awake;
}

void Component::Settle() {
    if (!CanRunRoutines()) StopAllRoutines();

    const bool shouldRun = _stage == Stage::Awake && _enabled && _owner->IsActive() && !_dying;
    if (shouldRun == _running) return;
    // Changed before the hook, so that a nested Settle sees the new state; SetEnabled(false)
    // inside OnEnable runs OnDisable at once.
    _running = shouldRun;
    if (shouldRun) {
        World::Current().Updater().Add(*this);
        Call(&Component::OnEnable, "OnEnable");
    } else {
        std::vector<Listening> leaving = std::exchange(_listening, {});
        for (const Listening& listening : leaving) {
            // An event that no object owns is always there to leave.
            if (listening.source == ObjectHandle{} || listening.source.Get())
                listening.event->RemoveCopy(listening.listener);
        }
        // Its room stays for the next time it is enabled: guests' parts go on and off as they come and go.
        leaving.clear();
        if (_listening.empty()) _listening = std::move(leaving);
        Call(&Component::OnDisable, "OnDisable");
    }
}

}  // namespace engine
