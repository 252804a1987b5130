#pragma once

#include "game/core/collections/StaticList.h"
#include "game/spatial/distance/DistanceCheckElement.h"

namespace fernwick {

/// The listed agents or areas, and those who have asked to join or leave. The last request of an element counts.
/// Removal swaps the last element into the gap. An element may be destroyed while it is still listed.
template <class Element>
class ElementRoster {
public:
    int Count() const { return static_cast<int>(_listed.size()); }
    /// Null for a destroyed element.
    Element* operator[](int index) const { return _listed[index]; }

    /// False when that is what the element had asked for already.
    bool Request(Element& element, bool listed) {
        if (std::exchange(element._wantsListing, listed) == listed) return false;
        (listed ? _joining : _leaving).push_back(element);
        return true;
    }
    bool HasRequests() const { return !_joining.empty() || !_leaving.empty(); }

    /// Takes out those who want to leave, the highest index first. `leave(index)` runs while the element is still
    /// listed, and may make further requests.
    template <class Leave>
    void ApplyRemovals(Leave leave) {
        while (!_leaving.empty()) {
            _batch.swap(_leaving);
            std::ranges::sort(_batch, std::greater(), [this](const Ref<Element>& element) { return IndexOf(element); });
            for (const Ref<Element>& element : _batch) {
                const int index = IndexOf(element);
                if (index < 0 || (element && element->_wantsListing)) continue;
                leave(index);
                RemoveAtSwapBack(_listed, index);
                if (index < Count() && _listed[index]) _listed[index]->_elementIndex = index;
                if (element) element->_elementIndex = -1;
            }
            _batch.clear();
        }
    }

    /// Appends those who want to join, in the order they asked, and calls `joined(element)` for each.
    template <class Joined>
    void ApplyAdditions(Joined joined) {
        for (Element* element : _joining) {
            if (!element || !element->_wantsListing || element->AddedToList()) continue;
            element->_elementIndex = Count();
            _listed.push_back(element);
            joined(*element);
        }
        _joining.clear();
    }

private:
    int IndexOf(const Ref<Element>& element) const {
        if (element) return element->_elementIndex;
        const auto found = std::ranges::find(_listed, element);
        return found != _listed.end() ? static_cast<int>(found - _listed.begin()) : -1;
    }

    std::vector<Ref<Element>> _listed;
    std::vector<Ref<Element>> _joining;
    std::vector<Ref<Element>> _leaving;
    std::vector<Ref<Element>> _batch;
};

}  // namespace fernwick
