#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

/// Sources of one kind that nobody holds any more, kept to be given out again: once as many have played at once,
/// starting a sound allocates nothing. A source's last holder may be the mixer's or the streamer's thread, so the
/// lists are shared under a lock. The source is made with its default constructor and readied for each play by
/// whoever takes it; whatever it holds stays with it in the pool, but for what its `Idle()`, if it has one, lets go.
///
/// At most `Kept` idle sources stay; one let go beyond those is destroyed, so that what a rare crowd of sounds at
/// once needed is not held for good.
template <class Source, size_t Kept = SIZE_MAX>
class SourcePool {
public:
    static std::shared_ptr<Source> Take() {
        Source* source = nullptr;
        {
            Lists& lists = Shared();
            const std::scoped_lock lock(lists.mutex);
            if (!lists.free.empty()) {
                source = lists.free.back();
                lists.free.pop_back();
            }
        }
        if (!source) source = new Source();
        return {source, Recycle(), CountAllocator<Source>()};
    }

    /// Makes `count` sources at once and lets them go, so that as many playing together later take no new memory,
    /// their shared counts included. `ready` is called on each, as taken.
    template <class Ready>
    static void Prepare(size_t count, Ready ready) {
        std::vector<std::shared_ptr<Source>> taken;
        taken.reserve(count);
        for (size_t i = 0; i < count; ++i) ready(*taken.emplace_back(Take()));
    }

private:
    struct Lists {
        std::mutex mutex;
        std::vector<Source*> free;
        std::vector<void*> counts;  ///< Room for the shared counts, which may outlive their source in a weak holder.
        size_t countBytes = 0;
    };

    /// Never destroyed: a source may be let go after the program has begun to end.
    static Lists& Shared() {
        static Lists& lists = *new Lists;
        return lists;
    }

    struct Recycle {
        void operator()(Source* source) const {
            if constexpr (requires { source->Idle(); }) source->Idle();
            {
                Lists& lists = Shared();
                const std::scoped_lock lock(lists.mutex);
                if (lists.free.size() < Kept) return lists.free.push_back(source);
            }
            delete source;
        }
    };

    template <class T>
    struct CountAllocator {
        using value_type = T;

        CountAllocator() = default;
        template <class U>
        CountAllocator(const CountAllocator<U>&) {}  // NOLINT(google-explicit-constructor): rebinding

        T* allocate(size_t count) {
            const size_t bytes = count * sizeof(T);
            Lists& lists = Shared();
            const std::scoped_lock lock(lists.mutex);
            if (bytes != lists.countBytes || lists.counts.empty()) return static_cast<T*>(::operator new(bytes));
            T* memory = static_cast<T*>(lists.counts.back());
            lists.counts.pop_back();
            return memory;
        }

        void deallocate(T* memory, size_t count) {
            const size_t bytes = count * sizeof(T);
            Lists& lists = Shared();
            const std::scoped_lock lock(lists.mutex);
            if (lists.countBytes == 0) lists.countBytes = bytes;
            if (bytes != lists.countBytes || lists.counts.size() >= Kept) return ::operator delete(memory);
            lists.counts.push_back(memory);
        }

        bool operator==(const CountAllocator&) const { return true; }
    };
};

}  // namespace engine
