#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace engine::physics {

/// Makes the objects of one type in blocks of many, the lowest free place first, so that the bodies and colliders that
/// a step walks through one after another lie close together in memory, however broken up the rest of the heap is. In
/// a heap that the club's load has left behind, bodies made one by one land wherever a hole fits, and the same step
/// took a quarter longer. The blocks are kept for the next scene.
template <class T, size_t PerBlock = 256>
class Slab {
public:
    struct Deleter {
        void operator()(T* object) const {
            object->~T();
            Shared().Free(object);
        }
    };
    using Ptr = std::unique_ptr<T, Deleter>;

    static Ptr Make() { return Ptr(new (Shared().Allocate()) T()); }

private:
    struct alignas(T) Place {
        std::byte bytes[sizeof(T)];
    };

    /// Never destroyed: bodies may outlive every other static at exit.
    static Slab& Shared() {
        static Slab& slab = *new Slab;
        return slab;
    }

    void* Allocate() {
        const std::scoped_lock lock(_mutex);
        if (_free.empty()) {
            Place* block = _blocks.emplace_back(std::make_unique<Place[]>(PerBlock)).get();
            // Room for every place there is, so that freeing one never takes memory.
            _free.reserve(_blocks.size() * PerBlock);
            for (size_t i = 0; i < PerBlock; ++i) _free.push_back(block + i);
            std::ranges::make_heap(_free, Lower);
        }
        std::ranges::pop_heap(_free, Lower);
        Place* const place = _free.back();
        _free.pop_back();
        return place;
    }

    void Free(void* place) {
        const std::scoped_lock lock(_mutex);
        _free.push_back(static_cast<Place*>(place));
        std::ranges::push_heap(_free, Lower);
    }

    /// The heap's order puts the lowest address on top.
    static constexpr std::greater<> Lower{};

    std::mutex _mutex;
    std::vector<std::unique_ptr<Place[]>> _blocks;
    std::vector<Place*> _free;  ///< A heap of the free places, the lowest first.
};

}  // namespace engine::physics
