#include "game/core/update/UpdateList.h"

#include "engine/base/Random.h"
#include "engine/base/TypeName.h"

namespace fernwick {
namespace {

/// Calls in the list for each place that calls have left empty, at the least: with more such places, the list is
/// closed up as it settles.
constexpr size_t LeastCallsForEachGap = 8;
/// Calls joining at once that are put in their places one by one: a burst of them (a guest knocked down, a room
/// waking) is merged in with the list closed up, which moves it once rather than once each.
constexpr size_t MostJoiningOneByOne = 4;

}  // namespace

void UpdateList::Reserve(int capacity) {
    _capacity = Max(capacity, 0);
    // Room for all, so that a call that registers another while it runs is not moved.
    _calls.reserve(_capacity);
    _joining.reserve(_capacity);
}

void UpdateList::Register(Delegate<float> method, UpdateHandle& handle, bool highPriority) {
    if (Find(handle)) return;
    if (_count >= _capacity) {
        Log::Error("[PersistentUpdateService] Updates of type {} exceed maximum count", EnumName(_type));
        return;
    }

    const float now = _type == PersistentUpdateType::Fixed ? Time::FixedUnscaled() : Time::Now();
    const Object* owner = handle.LinkedObject();
    UpdateCall call{.Method = std::move(method),
                    .handle = handle,
                    .family = owner ? Random::FamilyKeyOf(*owner) : 0,
                    .registration = ++_registrations,
                    .LastUpdateTime = now,
                    .HighPriority = highPriority,
                    .UpdateFlag = !_roundFlag};
    CopySource(handle, call);
    ++_count;
    // Put in its place when the list next settles, so that a burst of registrations (a guest knocked down, a room
    // waking) moves the list once rather than once each.
    IndexOf(handle) = static_cast<int>(_calls.size() + _joining.size());
    _joining.push_back(std::move(call));
    _settled = false;
}

UpdateList::UpdateCall* UpdateList::Find(UpdateHandle& handle) {
    const auto index = static_cast<size_t>(IndexOf(handle));
    if (IndexOf(handle) < 0) return nullptr;
    UpdateCall* call = index < _calls.size()                     ? &_calls[index]
                       : index - _calls.size() < _joining.size() ? &_joining[index - _calls.size()]
                                                                 : nullptr;
    return call && call->handle == &handle ? call : nullptr;
}

void UpdateList::CopySource(const UpdateHandle& handle, UpdateCall& call) {
    call.source = handle._useHandleActivity ? handle.HandleActivity() : nullptr;
    call.sourceMode = handle._handActivityMode;
}

void UpdateList::TakeSource(UpdateHandle& handle) {
    if (UpdateCall* call = Find(handle)) CopySource(handle, *call);
}

void UpdateList::Renumber(size_t first) {
    for (size_t i = first; i < _calls.size(); ++i) {
        if (UpdateHandle* handle = _calls[i].handle) IndexOf(*handle) = static_cast<int>(i);
    }
}

void UpdateList::Remove(UpdateHandle& handle) {
    UpdateCall* call = Find(handle);
    if (!call) return;
    const auto index = static_cast<size_t>(std::exchange(IndexOf(handle), -1));
    --_count;
    if (!_ticking && index >= _calls.size()) {
        // One that has not joined yet leaves no gap; the few that joined after it move up.
        const size_t joining = index - _calls.size();
        _joining.erase(_joining.begin() + static_cast<ptrdiff_t>(joining));
        for (size_t i = joining; i < _joining.size(); ++i) {
            if (UpdateHandle* later = _joining[i].handle) IndexOf(*later) = static_cast<int>(_calls.size() + i);
        }
        return;
    }
    // Its place is kept until the list settles: the walk of a tick does not skip the one behind it, and the calls
    // after it are not moved and numbered again for each one that leaves.
    call->handle = nullptr;
    call->removed = true;
    _settled = false;
}

void UpdateList::Settle() {
    if (_settled) return;
    _settled = true;
    const auto removed = [](const UpdateCall& call) { return call.IsRemoved(); };
    const auto before = [](const UpdateCall& a, const UpdateCall& b) { return a.GoesBefore(b); };
    std::erase_if(_joining, removed);
    std::ranges::sort(_joining, before);
    // Every call that is neither removed nor joining is counted: the rest are the places that calls have left.
    const size_t gaps = _calls.size() + _joining.size() - _count;
    if (gaps * LeastCallsForEachGap <= _calls.size() && _joining.size() <= MostJoiningOneByOne) {
        // A few come and go in most frames, as things wake and fall asleep, and a thousand handles lie all over
        // memory. So a call that leaves keeps its place, empty, and one that joins takes the nearest such place: only
        // the calls between the two move by one, and only their handles are numbered again. An empty place keeps the
        // order of the call that left it, so the list stays in order with it.
        size_t gapsLeft = gaps;
        for (UpdateCall& joining : _joining) {
            const auto after = std::ranges::upper_bound(_calls, joining, before);
            const size_t place = static_cast<size_t>(after - _calls.begin());
            size_t gap = _calls.size();
            for (size_t reach = 0; gapsLeft > 0 && (reach < place || place + reach < _calls.size()); ++reach) {
                if (place + reach < _calls.size() && _calls[place + reach].IsRemoved()) {
                    gap = place + reach;
                    break;
                }
                if (reach < place && _calls[place - reach - 1].IsRemoved()) {
                    gap = place - reach - 1;
                    break;
                }
            }
            // With no place left, the list grows by one, within the room that it keeps for all.
            if (gap == _calls.size()) {
                _calls.emplace_back();
            } else {
                --gapsLeft;
            }
            const auto at = [&](size_t index) { return _calls.begin() + static_cast<ptrdiff_t>(index); };
            size_t first = place, last = gap, into = place;
            if (gap < place) {
                std::move(at(gap + 1), at(place), at(gap));
                first = gap;
                last = into = place - 1;
            } else {
                std::move_backward(at(place), at(gap), at(gap + 1));
            }
            _calls[into] = std::move(joining);
            for (size_t i = first; i <= last; ++i) {
                if (UpdateHandle* handle = _calls[i].handle) IndexOf(*handle) = static_cast<int>(i);
            }
        }
        _joining.clear();
        return;
    }
    // Otherwise the list is closed up and those that joined are merged in, all in one pass. The calls before the first
    // that leaves, and before the first place that one joins, stay where they are, and so do their handles' numbers.
    const auto firstGone = std::ranges::find_if(_calls, removed);
    size_t firstMoved = static_cast<size_t>(firstGone - _calls.begin());
    _calls.erase(std::remove_if(firstGone, _calls.end(), removed), _calls.end());
    // Merged from the back into the room that the list keeps for all, so that nothing is allocated.
    size_t kept = _calls.size();
    size_t joining = _joining.size();
    _calls.resize(kept + joining);
    for (size_t into = _calls.size(); joining > 0;) {
        if (kept > 0 && _joining[joining - 1].GoesBefore(_calls[kept - 1]))
            _calls[--into] = std::move(_calls[--kept]);
        else
            _calls[--into] = std::move(_joining[--joining]);
    }
    firstMoved = std::min(firstMoved, kept);
    _joining.clear();
    Renumber(firstMoved);
}

void UpdateList::Tick(double budget) {
    Settle();
    const float deltaTime = Time::DeltaTime();
    size_t done = 0, live = 0;
    _ticking = true;
    // By index, both: a call may register others, which join at the end of this walk.
    for (size_t i = 0; i < _calls.size() + _joining.size(); ++i) {
        UpdateCall& call = i < _calls.size() ? _calls[i] : _joining[i - _calls.size()];
        UpdateHandle* handle = call.handle;
        if (!handle || !call.Method.IsAlive()) {
            // One whose handle went with its owner is no longer counted either, though nobody took it out.
            if (!call.IsRemoved()) {
                if (handle) IndexOf(*handle) = -1;
                --_count;
                call.handle = nullptr;
                call.removed = true;
                _settled = false;
            }
            continue;
        }
        ++live;
        if (Visit(call, budget, deltaTime)) ++done;
    }
    _ticking = false;
    Settle();
    if (done == live) _roundFlag = !_roundFlag;
}

bool UpdateList::Visit(UpdateCall& call, double& budget, float deltaTime) {
    if (!call.IsActive()) {
        call.UpdateFlag = _roundFlag;
    } else if (call.HighPriority || call.IsHighPriorityOnActive()) {
        call.UpdateFlag = _roundFlag;
        Call(call, deltaTime);
    } else if (budget <= 0) {
        return false;
    } else if (std::exchange(call.UpdateFlag, _roundFlag) != _roundFlag) {
        budget -= CallLowPriority(call);
    }
    return true;
}

void UpdateList::Call(const UpdateCall& call, float seconds) {
    // A function that removes itself must not be freed while it runs.
    const std::shared_ptr<void> keptAlive = call.Method.closure;
    const ObjectHandle owner = call.Method.owner;
    const Random::Drawing drawing(owner);
    try {
        call.Method(seconds);
    } catch (...) {
        const Object* object = owner.Get();
        Log::CurrentException(object ? "an update of " + TypeName(typeid(*object)) : "an update");
    }
}

double UpdateList::CallLowPriority(UpdateCall& call) const {
    const double start = Time::Real();
    const double now = _type == PersistentUpdateType::Fixed ? start : Time::Now();
    Call(call, static_cast<float>(now - std::exchange(call.LastUpdateTime, now)));
    return Time::Real() - start;
}

}  // namespace fernwick
