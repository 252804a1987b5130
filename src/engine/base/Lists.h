#pragma once

#include <algorithm>
#include <utility>

namespace engine {

/// Appends the value unless the list holds an equal one already. True if it was appended.
template <class List, class Value>
bool AddOnce(List& list, Value&& value) {
    if (std::ranges::find(list, value) != list.end()) return false;
    list.push_back(std::forward<Value>(value));
    return true;
}

}  // namespace engine
