/*
 * Builds, frees and spells out the chain of places that leads from a value up to its file. Make
 * lays a place and its text in one block and takes a use of the container; Release undoes both
 * once the last use is gone and then moves up the chain. Path and Source only follow the container
 * links.
 */
#include "engine/assets/DataPlace.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <ranges>
#include <vector>

#include <fmt/format.h>

namespace engine {

DataPlace::Ref DataPlace::File(std::string_view source) { return Make(Step::File, source, 0, {}); }

DataPlace::Ref DataPlace::Key(const Ref& container, std::string_view key) { return Make(Step::Key, key, 0, container); }

DataPlace::Ref DataPlace::Index(const Ref& container, size_t index) { return Make(Step::Index, {}, index, container); }

DataPlace::Ref DataPlace::Make(Step step, std::string_view text, size_t index, const Ref& container) {
    text = text.substr(0, MaxCount);
    auto* memory = static_cast<char*>(::operator new(sizeof(DataPlace) + text.size()));
    // An index's step has no text, and an empty view may hold no pointer at all, which memcpy must not be given.
    if (!text.empty()) std::memcpy(memory + sizeof(DataPlace), text.data(), text.size());
    // The new place holds this use until Release gives it up. Its own count starts at 1, which the
    // returned Ref adopts without adding to it.
    if (container) container->_uses.fetch_add(1, std::memory_order_relaxed);
    return Ref(new (memory)
                   DataPlace(step, step == Step::Index ? std::min(index, MaxCount) : text.size(), container._place));
}

void DataPlace::Release(const DataPlace* place) {
    // Iteratively, so that letting go of a deep document's last value does not recurse once for each level.
    while (place && place->_uses.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        const DataPlace* container = place->_container;
        // Has to equal what Make allocated, and be read before the destructor runs. An index keeps
        // its number in `_count`, so [7] adds no bytes, while a key of 7 bytes adds 7.
        const size_t size =
            sizeof(DataPlace) + (place->_step == static_cast<uint32_t>(Step::Index) ? 0 : place->_count);
        place->~DataPlace();
        ::operator delete(const_cast<DataPlace*>(place), size);
        place = container;
    }
}

std::string DataPlace::Path() const {
    std::vector<const DataPlace*> steps;
    for (const DataPlace* place = this; place; place = place->_container) steps.push_back(place);

    std::string path;
    for (const DataPlace* place : std::views::reverse(steps)) {
        switch (static_cast<Step>(place->_step)) {
            case Step::File: break;
            case Step::Key:
                // A dot goes only between a key and what precedes it: "limits", then index 1, then
                // "x" gives "limits[1].x".
                if (!path.empty()) path += '.';
                path += place->Text();
                break;
            case Step::Index: fmt::format_to(std::back_inserter(path), "[{}]", place->_count); break;
        }
    }
    return path;
}

std::string_view DataPlace::Source() const {
    const DataPlace* top = this;
    while (top->_container) top = top->_container;
    // The view points into the top place, so it lasts no longer than that place does.
    return static_cast<Step>(top->_step) == Step::File ? top->Text() : std::string_view();
}

}  // namespace engine
