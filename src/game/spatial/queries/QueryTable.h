#pragma once

#include <span>
#include <vector>

#include "engine/physics/Query.h"
#include "game/core/Game.h"
#include "game/spatial/queries/AsyncPhysicsQueryHandle.h"

namespace fernwick {

/// The standing queries of one kind: their slots, this frame's commands, and the answers.
template <class Command, class Hit>
class QueryTable {
public:
    explicit QueryTable(AsyncPhysicsQueryKind kind) : _kind(kind) {}

    void Reserve(int slots, int hitsPerSlot) {
        _hitsPerSlot = hitsPerSlot;
        _slots.reserve(slots);
        _hits.reserve(static_cast<size_t>(slots) * hitsPerSlot);
    }
    int HitsPerSlot() const { return _hitsPerSlot; }

    AsyncPhysicsQueryHandle Create(QueryFilter filter) {
        int id = static_cast<int>(_slots.size());
        if (_freeSlots.empty()) {
            _slots.emplace_back();
            _hits.resize(_slots.size() * _hitsPerSlot);
        } else {
            id = _freeSlots.back();
            _freeSlots.pop_back();
        }
        const auto generation = static_cast<uint16_t>(_slots[id].generation % UINT16_MAX + 1);
        _slots[id] = {filter, generation, true};
        return {_kind, id, generation};
    }

    /// The slot rests until this frame's answers are in, so that none of them reaches its next owner.
    void Release(AsyncPhysicsQueryHandle handle) {
        if (!Owns(handle)) return;
        _slots[handle.SlotId].allocated = false;
        _quarantine.push_back(handle.SlotId);
    }

    void Submit(AsyncPhysicsQueryHandle handle, Command command) {
        if (!Owns(handle)) return;
        command.filter = _slots[handle.SlotId].filter;
        _commands.push_back(command);
        _commandSlots.push_back(handle.SlotId);
    }

    AsyncPhysicsQueryReadStatus Read(AsyncPhysicsQueryHandle handle, std::span<const Hit>& hits) const {
        using enum AsyncPhysicsQueryReadStatus;
        hits = {};
        if (!Owns(handle)) return InvalidHandle;
        const int count = _slots[handle.SlotId].hitCount;
        if (count < 0) return NoResult;
        hits = std::span(_hits).subspan(handle.SlotId * _hitsPerSlot, count);
        return count == _hitsPerSlot ? ReadyTruncated : Ready;
    }

    /// Has `batch(commands, hits, hitsPerCommand)` answer this frame's commands. Readers see nothing of it yet.
    template <class Batch>
    void Answer(Batch batch) {
        if (_commands.empty()) return;
        _answers.resize(_commands.size() * _hitsPerSlot);
        batch(_commands, _answers, _hitsPerSlot);
    }

    /// Hands the answers to their slots.
    void Deliver() {
        for (size_t i = 0; i < _commands.size(); ++i) {
            const auto first = _answers.begin() + i * _hitsPerSlot;
            const auto last = std::find_if(first, first + _hitsPerSlot, [](const Hit& hit) { return IsEmpty(hit); });
            std::copy(first, last, _hits.begin() + _commandSlots[i] * _hitsPerSlot);
            _slots[_commandSlots[i]].hitCount = static_cast<int>(last - first);
        }
        _commands.clear();
        _commandSlots.clear();
    }

    /// Frees the slots that were released, once no answer can reach them any more.
    void DrainQuarantine() {
        _freeSlots.insert(_freeSlots.end(), _quarantine.begin(), _quarantine.end());
        _quarantine.clear();
    }

private:
    struct Slot {
        QueryFilter filter;
        uint16_t generation = 0;
        bool allocated = false;
        int hitCount = -1;  ///< Below zero until the first answer.
    };

    // A collider that was destroyed after it was hit is still a hit, though it reads as missing.
    static bool IsEmpty(const Ref<Collider>& collider) { return collider.Handle().id == 0; }
    static bool IsEmpty(const RaycastHit& hit) { return IsEmpty(hit.collider); }

    bool Owns(AsyncPhysicsQueryHandle handle) const {
        return handle.Kind == _kind && static_cast<size_t>(handle.SlotId) < _slots.size() &&
               _slots[handle.SlotId].allocated && _slots[handle.SlotId].generation == handle.Gen;
    }

    AsyncPhysicsQueryKind _kind;
    int _hitsPerSlot = 1;
    std::vector<Slot> _slots;
    std::vector<Hit> _hits;
    std::vector<int> _freeSlots;
    std::vector<int> _quarantine;

    std::vector<Command> _commands;
    std::vector<int> _commandSlots;
    std::vector<Hit> _answers;
};

}  // namespace fernwick
