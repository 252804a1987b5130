#pragma once

#include <deque>
#include <unordered_set>
#include <vector>

namespace fernwick {

/// Keeps emptied containers, with their storage, for the next one who needs such a container. Main thread only.
template <class Items>
class ContainerPool {
public:
    /// The one released longest ago, or else a new one with room for `lenght` items.
    static Items ClaimArray(int lenght) {
        if (_pooledArrays.empty()) CreateArray(lenght);
        Items items = std::move(_pooledArrays.front());
        _pooledArrays.pop_front();
        return items;
    }
    static void CreateArray(int lenght) { _pooledArrays.emplace_back().reserve(lenght); }
    static void ReleaseArray(Items items) { _pooledArrays.emplace_back(std::move(items)).clear(); }
    static void DisposeAll() { _pooledArrays.clear(); }

private:
    static inline std::deque<Items> _pooledArrays;
};

template <class T>
using NativeListPool = ContainerPool<std::vector<T>>;
template <class T>
using NativeHashSetPool = ContainerPool<std::unordered_set<T>>;

}  // namespace fernwick
