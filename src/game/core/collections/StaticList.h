#pragma once

#include <algorithm>
#include <vector>

namespace fernwick {

/// Something that remembers its own place in the one StaticList that holds it.
class IStaticListElement {
public:
    bool AddedToList() const { return _addedToList; }
    /// Meaningful only while it is in a list.
    int ElementIndex() const { return _elementIndex; }

protected:
    ~IStaticListElement() = default;

private:
    template <class T>
    friend class StaticList;

    bool _addedToList = false;
    int _elementIndex = -1;
};

/// A list with removal in constant time: the last element moves into the gap. An owner of parallel arrays does the
/// same to them, with `RemoveAtSwapBack` at the index that removal returns.
/// It does not own its elements, and each must leave the list before it is destroyed.
template <class T>
class StaticList {
public:
    explicit StaticList(int initialCapacity = 16) { _elements.reserve(std::max(initialCapacity, 1)); }

    int Length() const { return static_cast<int>(_elements.size()); }
    int Capacity() const { return static_cast<int>(_elements.capacity()); }
    T& operator[](int index) const { return *_elements[index]; }
    auto begin() const { return _elements.begin(); }
    auto end() const { return _elements.end(); }

    /// The element must not be in a list.
    void Add(T& element) {
        _elements.push_back(&element);
        Place(Length() - 1);
        if (Length() >= Capacity()) IncreaseCapacity();
    }

    /// The index that it had, or -1 if it was not in the list.
    int RemoveSwapBack(T& element) { return element.AddedToList() ? RemoveSwapBack(element.ElementIndex()) : -1; }

    int RemoveSwapBack(int index) {
        IStaticListElement& removed = *_elements[index];
        _elements[index] = _elements.back();
        Place(index);
        _elements.pop_back();
        removed._addedToList = false;
        return index;
    }

    void IncreaseCapacity() { _elements.reserve(2 * _elements.capacity()); }

    /// `less` takes two elements by reference.
    template <class Less>
    void Sort(Less less) {
        std::ranges::stable_sort(_elements, [&](const T* a, const T* b) { return less(*a, *b); });
        for (int i = 0; i < Length(); ++i) Place(i);
    }

    void Clear() {
        for (IStaticListElement* element : _elements) element->_addedToList = false;
        _elements.clear();
    }

private:
    void Place(int index) {
        IStaticListElement& element = *_elements[index];
        element._addedToList = true;
        element._elementIndex = index;
    }

    std::vector<T*> _elements;
};

/// Keeps an array that runs parallel to a StaticList in step with a removal.
template <class T>
void RemoveAtSwapBack(std::vector<T>& items, int index) {
    if (static_cast<size_t>(index) + 1 != items.size()) items[index] = std::move(items.back());
    items.pop_back();
}

}  // namespace fernwick
