#pragma once

#include <tuple>

#include "game/core/update/UpdateHandle.h"

namespace fernwick {

/// The callbacks of one `PersistentUpdateType`. Low-priority ones take turns: each runs once a round, and a round
/// lasts as many ticks as the budget needs. Callbacks may register and remove while a tick is running.
///
/// They are called in the order of their owners' families (`Random::FamilyKeyOf`), which does not depend on when they
/// registered: one more callback, or one fewer, anywhere in the scene leaves the others' order and turns as they were.
/// Callbacks of one family keep the order in which they registered.
class UpdateList {
public:
    explicit UpdateList(PersistentUpdateType type) : _type(type) {}

    void Reserve(int capacity);
    void Register(Delegate<float> method, UpdateHandle& handle, bool highPriority);
    void Remove(UpdateHandle& handle);
    /// Copies the handle's activity source, as it stands, beside its callback, if it has one here.
    void TakeSource(UpdateHandle& handle);
    /// `budget` is in seconds of real time.
    void Tick(double budget);

private:
    struct UpdateCall {
        Delegate<float> Method;
        Ref<UpdateHandle> handle;
        /// The handle's activity source and how it is used, kept here so that a tick does not read every handle
        /// where it lies in its owner. The handle tells its service when it is given another.
        Ref<IUpdateHandleActivity> source;
        uint64_t family = 0;
        uint64_t registration = 0;
        double LastUpdateTime = 0;
        bool HighPriority = false;
        bool UpdateFlag = false;  ///< Equals the list's flag once it has had its turn this round.
        /// Taken out, or found with its handle or owner gone: marked here, so that settling the list looks at the
        /// calls alone and not at each handle elsewhere in memory.
        bool removed = false;
        HandleActivityMode sourceMode = HandleActivityMode::Default;

        bool IsRemoved() const { return removed; }
        /// As the handle's own `IsHandleActive` and `IsHighPriorityOnActive` answer.
        bool IsActive() const {
            const IUpdateHandleActivity* active = sourceMode == HandleActivityMode::Default ? source.Get() : nullptr;
            return !active || active->IsActive();
        }
        bool IsHighPriorityOnActive() const {
            const IUpdateHandleActivity* active =
                sourceMode == HandleActivityMode::OverridePriority ? source.Get() : nullptr;
            return active && active->IsActive();
        }
        bool GoesBefore(const UpdateCall& other) const {
            return std::tie(family, registration) < std::tie(other.family, other.registration);
        }
    };

    static void CopySource(const UpdateHandle& handle, UpdateCall& call);
    int& IndexOf(UpdateHandle& handle) const { return handle._indices[static_cast<int>(_type)]; }
    /// Where a handle's call is: the index in `_calls`, or past their end into `_joining`.
    UpdateCall* Find(UpdateHandle& handle);
    /// Gives every handle from this index on its new place.
    void Renumber(size_t first);
    /// Drops the removed calls and puts those that joined in their places, all in one pass over the list.
    void Settle();
    /// False once the budget has run out before the call's turn.
    bool Visit(UpdateCall& call, double& budget, float deltaTime);
    /// The entry may be gone, or have moved, when these return.
    static void Call(const UpdateCall& call, float seconds);
    double CallLowPriority(UpdateCall& call) const;

    PersistentUpdateType _type;
    size_t _capacity = 0;
    size_t _count = 0;  ///< Of those registered and not removed.
    uint64_t _registrations = 0;
    /// In order. A removed call keeps its place, empty, until the list settles.
    std::vector<UpdateCall> _calls;
    /// Registered since the list last settled. Those that join while a tick runs are called after the others in that
    /// tick; all are put in their places before the next one.
    std::vector<UpdateCall> _joining;
    bool _settled = true;
    bool _ticking = false;
    bool _roundFlag = false;
};

}  // namespace fernwick
