#pragma once

#include <algorithm>
#include <functional>
#include <utility>

namespace engine {

/// Whether the list holds an equal value, or an element whose projection equals it.
template <class List, class Value, class Projection = std::identity>
bool Contains(const List& list, const Value& value, Projection projection = {}) {
    return std::ranges::find(list, value, projection) != std::ranges::end(list);
}

/// Appends the value unless the list holds an equal one already. True if it was appended.
template <class List, class Value>
bool AddOnce(List& list, Value&& value) {
    if (Contains(list, value)) return false;
    list.push_back(std::forward<Value>(value));
    return true;
}

/// Removes the first element equal to the value, keeping the others in their order. True if there was one.
template <class List, class Value>
bool RemoveOnce(List& list, const Value& value) {
    const auto found = std::ranges::find(list, value);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace engine
