#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Ref.h"
#include "game/core/Game.h"

/// The outline code's own list, apart from the core services' list of the same name: its elements may die while listed.
namespace fernwick::Contoura {

class IStaticListElement {
public:
    bool AddedToList() const { return _elementIndex >= 0; }
    int ElementIndex() const { return _elementIndex; }

private:
    template <class T>
    friend class StaticList;

    int _elementIndex = -1;
};

/// A list whose elements know their place, so that removing one takes no search.
template <class T>
class StaticList {
public:
    explicit StaticList(int capacity) : _slots(capacity) {}

    int Lenght() const { return _length; }
    int Capacity() const { return static_cast<int>(_slots.size()); }
    const Ref<T>& operator[](int index) const { return _slots[index]; }
    auto begin() const { return _slots.begin(); }
    auto end() const { return _slots.begin() + _length; }

    void Add(T& element) {
        Place(&element, _length++);
        if (_length == Capacity()) _slots.resize(_slots.size() * 2);
    }

    /// Returns the place that it had; -1 if it was not listed.
    int RemoveSwapBack(T& element) {
        const int index = element._elementIndex;
        if (index < 0) return -1;
        Place(_slots[--_length], index);
        element._elementIndex = -1;
        return index;
    }

    /// Drops the elements that have been destroyed, and orders the rest; equal ones stay as they stand.
    template <class Less>
    void Sort(Less less) {
        const auto live = std::remove(_slots.begin(), _slots.begin() + _length, nullptr);
        _length = static_cast<int>(live - _slots.begin());
        std::sort(_slots.begin(), live, [&](const Ref<T>& a, const Ref<T>& b) {
            return less(*a, *b) || (!less(*b, *a) && a->_elementIndex < b->_elementIndex);
        });
        for (int index = 0; index < _length; ++index) Place(_slots[index], index);
    }

private:
    void Place(Ref<T> element, int index) {
        if (element) element->_elementIndex = index;
        _slots[index] = element;
    }

    std::vector<Ref<T>> _slots;
    int _length = 0;
};

}  // namespace fernwick::Contoura
