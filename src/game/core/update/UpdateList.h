#pragma once

#include "game/core/update/UpdateHandle.h"

namespace fernwick {

/// The callbacks of one `PersistentUpdateType`. Low-priority ones take turns: each runs once a round, and a round
/// lasts as many ticks as the budget needs. Callbacks may register and remove while a tick is running.
class UpdateList {
public:
    explicit UpdateList(PersistentUpdateType type) : _type(type) {}

    void Reserve(int capacity);
    void Register(Delegate<float> method, UpdateHandle& handle, bool highPriority);
    void Remove(UpdateHandle& handle);
    /// `budget` is in seconds of real time.
    void Tick(double budget);

private:
    struct UpdateCall {
        Delegate<float> method;
        Ref<UpdateHandle> handle;
        double lastUpdateTime = 0;
        bool highPriority = false;
        bool updateFlag = false;  ///< Equals the list's flag once it has had its turn this round.
    };

    int& IndexOf(UpdateHandle& handle) const { return handle._indices[static_cast<int>(_type)]; }
    void RemoveAt(size_t index);
    /// The entry may be gone, or have moved, when these return.
    static void Call(const UpdateCall& call, float seconds);
    double CallLowPriority(UpdateCall& call) const;

    PersistentUpdateType _type;
    size_t _capacity = 0;
    std::vector<UpdateCall> _calls;
    bool _roundFlag = false;
};

}  // namespace fernwick
