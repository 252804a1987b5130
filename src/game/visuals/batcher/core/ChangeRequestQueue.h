#pragma once

#include <algorithm>
#include <vector>

namespace fernwick {

enum class RequestType { Add, Remove };

/// A change to a list of members that waits until no job reads the list.
template <class T>
struct ListChangeRequest {
    int InstanceID = 0;
    int Index = 0;  ///< The member's place for a removal; for an add, the id again.
    RequestType Type = RequestType::Add;
    T Value;
};

/// Orders a queue that is worked off from its end: removals from the highest place down, so that swapping the last
/// member into a gap never moves one that is still to go, and then adds from the lowest id up.
struct ChangeRequestComparer {
    template <class T>
    bool operator()(const ListChangeRequest<T>& a, const ListChangeRequest<T>& b) const {
        if (a.Type != b.Type) return a.Type == RequestType::Add;
        return a.Type == RequestType::Add ? a.Index > b.Index : a.Index < b.Index;
    }
};

/// Holds at most one request for each id: the last one wins.
template <class T>
class ChangeRequestQueue {
public:
    /// `members` are the ids in the list as it stands.
    void Request(RequestType type, int id, T value, const std::vector<int>& members) {
        std::erase_if(_requests, [id](const ListChangeRequest<T>& request) { return request.InstanceID == id; });
        const auto place = std::ranges::find(members, id);
        const bool isMember = place != members.end();
        if (isMember == (type == RequestType::Add)) return;
        const ListChangeRequest<T> request{id, isMember ? static_cast<int>(place - members.begin()) : id, type, value};
        _requests.insert(std::ranges::lower_bound(_requests, request, ChangeRequestComparer()), request);
    }

    int Count() const { return static_cast<int>(_requests.size()); }

    ListChangeRequest<T> TakeNext() {
        const ListChangeRequest<T> request = _requests.back();
        _requests.pop_back();
        return request;
    }

private:
    std::vector<ListChangeRequest<T>> _requests;
};

/// Fills the gap with the last item.
template <class T>
void EraseSwapBack(std::vector<T>& items, int index) {
    items.at(index) = items.back();
    items.pop_back();
}

}  // namespace fernwick
