#include "engine/platform/Memory.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/mman.h>
#include <unistd.h>

// The sanitizers' allocators keep heaps of their own, which these settings would not reach.
#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define FERNWICK_LARGE_PAGES 1
#endif

#if defined(FERNWICK_LARGE_PAGES) && !defined(MADV_COLLAPSE)
// The system's number for asking at once for large pages where a range lies on small ones; older C library headers
// lack it, and older systems answer it with an error.
#define MADV_COLLAPSE 25
#endif

namespace engine {
namespace {

#ifdef FERNWICK_LARGE_PAGES
constexpr size_t Megabyte = 1 << 20;
/// Blocks up to this size come from the heap rather than from mappings of their own, so that a room's blocks do: it is
/// the most that the allocator allows, and what it comes to by itself as large blocks are freed.
constexpr int OwnMappingThreshold = 32 * Megabyte;
/// The blocks that a room takes to make the heap grow, under the size that would get a mapping of its own.
constexpr size_t RoomBlock = 16 * Megabyte;
/// More blocks than a heap holds free, a gigabyte. It bounds what is taken where the heap cannot grow in place, and the
/// allocator maps a new top elsewhere without the heap's end ever moving.
constexpr int MostRoomBlocks = 64;
/// How far past a block the allocator grows the heap by itself, its own default.
constexpr int UsualTopPad = 128 << 10;

bool largePages = false;
/// Held while a room is made or given up.
std::mutex rooms;

uintptr_t PageSize() {
    static const auto size = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    return size;
}

/// The end of the heap, rounded up to a page as the system maps it.
uintptr_t HeapEnd() {
    const uintptr_t page = PageSize();
    return (reinterpret_cast<uintptr_t>(sbrk(0)) + page - 1) & ~(page - 1);
}

/// Whether the system puts memory on large pages when asked to. Where it always does, there is nothing to ask.
bool SystemGivesLargePagesWhenAsked() {
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(file, modes);
    return modes.find("[madvise]") != std::string::npos;
}

/// The size of the system's large pages, or 0 where it does not say.
uintptr_t LargePageSize() {
    static const uintptr_t size = [] {
        uintptr_t read = 0;
        std::ifstream("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size") >> read;
        return read;
    }();
    return size;
}

uintptr_t RoundUp(uintptr_t address, uintptr_t to) { return (address + to - 1) & ~(to - 1); }

uintptr_t RoundDown(uintptr_t address, uintptr_t to) { return address & ~(to - 1); }

#endif

}  // namespace

void Memory::GiveBackFreed() {
#ifdef __GLIBC__
    // Every arena, the worker threads' and the driver's too, and free pages in the middle of the heap as well as at
    // its top.
    malloc_trim(0);
#endif
}

long Memory::ResidentKilobytes() {
    long total = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void Memory::UseLargePages() {
#ifdef FERNWICK_LARGE_PAGES
    static std::once_flag once;
    std::call_once(once, [] {
        if (!SystemGivesLargePagesWhenAsked()) return;
        const std::scoped_lock lock(rooms);
        mallopt(M_MMAP_THRESHOLD, OwnMappingThreshold);
        largePages = true;
    });
#endif
}

bool Memory::UsesLargePages() {
#ifdef FERNWICK_LARGE_PAGES
    const std::scoped_lock lock(rooms);
    return largePages;
#else
    return false;
#endif
}

Memory::HeapRoom::HeapRoom([[maybe_unused]] size_t bytes) {
#ifdef FERNWICK_LARGE_PAGES
    const std::scoped_lock lock(rooms);
    if (!largePages) return;
    // The allocator grows the heap by the room past whatever block makes it grow. Blocks are taken until one does,
    // first from what the heap holds free, and given back before the room is marked: the system does not carry a mark
    // onto what the heap grows by.
    mallopt(M_TOP_PAD, static_cast<int>(bytes));
    const uintptr_t end = HeapEnd();
    void* taken[MostRoomBlocks];
    int count = 0;
    // An earlier room may have left enough, such as the project's before the first scene.
    const bool enough = mallinfo2().keepcost >= bytes;
    while (!enough && count < MostRoomBlocks && HeapEnd() == end) {
        taken[count] = std::malloc(RoomBlock);
        if (!taken[count]) break;
        ++count;
    }
    for (int i = 0; i < count; ++i) std::free(taken[i]);
    // The room is the free space at the heap's top, which begins below the old end where an earlier room left some.
    const uintptr_t page = PageSize();
    _start = (HeapEnd() - mallinfo2().keepcost + page - 1) & ~(page - 1);
    if (HeapEnd() > _start) madvise(reinterpret_cast<void*>(_start), HeapEnd() - _start, MADV_HUGEPAGE);
#endif
}

Memory::HeapRoom::~HeapRoom() {
#ifdef FERNWICK_LARGE_PAGES
    const std::scoped_lock lock(rooms);
    if (!largePages || _start == 0) return;
    mallopt(M_TOP_PAD, UsualTopPad);
    const uintptr_t end = HeapEnd();
    // Where the system had no large page free as a page was first written, it gave a small one, and nothing would ask
    // again once the room is gone. The whole large pages of what was built are asked for once more, at once; those
    // already large cost nothing, and the free space at the top, never written, is left out.
    const uintptr_t large = LargePageSize();
    if (large != 0) {
        const uintptr_t from = RoundUp(_start, large);
        const uintptr_t to = RoundDown(end - std::min<uintptr_t>(mallinfo2().keepcost, end), large);
        if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_COLLAPSE);
    }
    // What lies on large pages stays there; a page written from now on is a small one, whether the heap grows into it
    // or it was handed back, which a large page would take whole for a few bytes.
    if (end > _start) madvise(reinterpret_cast<void*>(_start), end - _start, MADV_NOHUGEPAGE);
#endif
}

}  // namespace engine
