#include "engine/scene/Component.h"

#include "engine/base/TypeName.h"
#include "engine/scene/objects/World.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    Settle();
}

void Component::Destroy() { World::Current().DestroyLater(*this); }

void Component::Call(void (Component::*hook)(), const char* name) {
    try {
        (this->*hook)();
    } catch (...) {
        Log::CurrentException(fmt::format("{}::{} of {}", TypeName(typeid(*this)), name, _owner->Path()));
    }
}

void Component::WakeIfDue() {
    if (_stage != Stage::Injected || !_owner->IsActive() || _dying) return;
    _stage = Stage::Waking;
    Call(&Component::Awake, "Awake");
    _stage = Stage::Awake;
}

void Component::Settle() {
    if (!CanRunRoutines()) StopAllRoutines();

    const bool shouldRun = _stage == Stage::Awake && _enabled && _owner->IsActive() && !_dying;
    if (shouldRun == _running) return;
    _running = shouldRun;
    if (shouldRun) {
        World::Current().Updater().Add(*this);
        Call(&Component::OnEnable, "OnEnable");
    } else {
        Call(&Component::OnDisable, "OnDisable");
    }
}

}  // namespace engine
