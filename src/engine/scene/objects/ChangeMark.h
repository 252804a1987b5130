#pragma once

#include <cstdint>

namespace engine {

/// A flag that the objects which carry it raise whenever they are written to: their local pose or scale, or whether
/// they are switched on. It lets whoever keeps something worked out from many objects, such as a canvas its layout,
/// see at a glance that none of them has changed, instead of going over them all. The objects hold its number rather
/// than its address, so the flag may go before they do: its number, given out again, at worst raises another flag
/// for nothing. Main thread only, as the objects are.
class ChangeMark {
public:
    /// Raised, as nothing has been seen yet.
    ChangeMark();
    ~ChangeMark();
    ChangeMark(const ChangeMark&) = delete;
    ChangeMark& operator=(const ChangeMark&) = delete;

    /// Whether it has been raised since the last call; it is lowered again.
    bool Take();
    uint32_t Number() const { return _number; }

    /// Called by the objects that carry the number, never 0.
    static void Raise(uint32_t number);

private:
    uint32_t _number;
};

}  // namespace engine
