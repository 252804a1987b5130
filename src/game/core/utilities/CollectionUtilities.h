#pragma once

#include <algorithm>
#include <ranges>
#include <span>
#include <stdexcept>
#include <vector>

namespace fernwick::Utilities {

template <class Set, std::ranges::range Items>
void AddRange(Set& set, const Items& items) {
    set.insert(std::ranges::begin(items), std::ranges::end(items));
}

/// A view that converts each element as it is read. The source must outlive it.
template <std::ranges::range Items, class Converter>
auto ConvertElements(const Items& source, Converter converter) {
    return source | std::views::transform(std::move(converter));
}

template <std::ranges::range Items>
auto ToArray(Items&& items) {
    std::vector<std::ranges::range_value_t<Items>> array;
    std::ranges::copy(items, std::back_inserter(array));
    return array;
}

/// Runs of `size` elements, which point into the list; the last may be shorter.
template <class T>
std::vector<std::span<const T>> Split(const std::vector<T>& list, int size) {
    const size_t step = static_cast<size_t>(std::max(size, 1));
    std::vector<std::span<const T>> chunks;
    for (size_t i = 0; i < list.size(); i += step) chunks.emplace_back(&list[i], std::min(step, list.size() - i));
    return chunks;
}

template <class T>
std::vector<T> To1DArray(const std::vector<std::vector<T>>& rows) {
    return ToArray(rows | std::views::join);
}

/// `width` rows of `height` elements. Throws when the input is too short.
template <class T>
std::vector<std::vector<T>> To2DArray(const std::vector<T>& input, int width, int height) {
    std::vector<std::vector<T>> rows(height < 1 ? 0 : std::max(width, 0));
    for (size_t i = 0; i < rows.size() * height; ++i) rows[i / height].push_back(input.at(i));
    return rows;
}

/// Keeps the order. Throws for an index outside the list.
template <class T>
void RemoveAt(std::vector<T>& list, int index) {
    if (index < 0 || index >= std::ssize(list)) throw std::out_of_range("RemoveAt: no such index");
    list.erase(list.begin() + index);
}

/// Whether a value of `Type` can be used as a `To`.
template <class Type, class To>
constexpr bool ImplementsOrInherits = std::is_same_v<Type, To> || std::is_base_of_v<To, Type>;

}  // namespace fernwick::Utilities
