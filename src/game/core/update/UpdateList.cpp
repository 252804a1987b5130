#include "game/core/update/UpdateList.h"

#include "engine/base/Random.h"
#include "engine/base/TypeName.h"

namespace fernwick {

void UpdateList::Reserve(int capacity) {
    _capacity = Max(capacity, 0);
    _calls.reserve(_capacity);
}

void UpdateList::Register(Delegate<float> method, UpdateHandle& handle, bool highPriority) {
    if (_calls.size() >= _capacity) {
        Log::Error("[PersistentUpdateService] Updates of type {} exceed maximum count", EnumName(_type));
        return;
    }
    if (IndexOf(handle) >= 0) return;

    IndexOf(handle) = static_cast<int>(_calls.size());
    const float now = _type == PersistentUpdateType::Fixed ? Time::FixedUnscaled() : Time::Now();
    _calls.push_back({std::move(method), handle, now, highPriority, true});
}

void UpdateList::Remove(UpdateHandle& handle) {
    const size_t index = IndexOf(handle);
    if (index < _calls.size() && _calls[index].handle == &handle) RemoveAt(index);
}

void UpdateList::RemoveAt(size_t index) {
    if (UpdateHandle* removed = _calls[index].handle) IndexOf(*removed) = -1;
    if (index + 1 < _calls.size()) {
        _calls[index] = std::move(_calls.back());
        if (UpdateHandle* moved = _calls[index].handle) IndexOf(*moved) = static_cast<int>(index);
    }
    _calls.pop_back();
}

void UpdateList::Tick(double budget) {
    const float deltaTime = Time::DeltaTime();
    size_t done = 0;
    for (size_t i = 0; i < _calls.size();) {
        UpdateCall& call = _calls[i];
        const UpdateHandle* handle = call.handle;
        if (!handle || !call.method.IsAlive()) {
            RemoveAt(i);
            continue;
        }
        ++i;

        if (!handle->IsHandleActive()) {
            call.updateFlag = _roundFlag;
        } else if (call.highPriority || handle->IsHighPriorityOnActive()) {
            call.updateFlag = _roundFlag;
            Call(call, deltaTime);
        } else if (budget <= 0) {
            continue;
        } else if (std::exchange(call.updateFlag, _roundFlag) != _roundFlag) {
            budget -= CallLowPriority(call);
        }
        ++done;
    }
    if (done == _calls.size()) _roundFlag = !_roundFlag;
}

void UpdateList::Call(const UpdateCall& call, float seconds) {
    // A function that removes itself must not be freed while it runs.
    const std::shared_ptr<void> keptAlive = call.method.closure;
    const ObjectHandle owner = call.method.owner;
    const Random::Drawing drawing(owner);
    try {
        call.method(seconds);
    } catch (...) {
        const Object* object = owner.Get();
        Log::CurrentException(object ? "an update of " + TypeName(typeid(*object)) : "an update");
    }
}

double UpdateList::CallLowPriority(UpdateCall& call) const {
    const double start = Time::Real();
    const double now = _type == PersistentUpdateType::Fixed ? start : Time::Now();
    Call(call, static_cast<float>(now - std::exchange(call.lastUpdateTime, now)));
    return Time::Real() - start;
}

}  // namespace fernwick
