#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::Memory {

/// Hands the whole pages that the heap holds free back to the system. The allocator keeps freed memory for the next
/// allocation, and with the software renderer it is told to keep a great deal; after a scene is replaced most of that
/// is the old scene's, which nothing will ask for again soon.
void GiveBackFreed();

/// How much of this process lies in memory now, in kB.
long ResidentKilobytes();

/// Lets a `HeapRoom` put what is built in it on the system's large pages where the system gives them for the asking
/// (on Linux, transparent huge pages in their "madvise" mode). The engine calls this as it starts; it does nothing
/// more when called again, nor where the sanitizers bring allocators of their own.
void UseLargePages();

/// Whether `HeapRoom` puts what is built in it on large pages.
bool UsesLargePages();

/// While one lives, the heap has room for `bytes` more above what it hands out, asked to lie on large pages before
/// anything is written to it, so that what is built meanwhile, such as a whole scene in one frame, lies on them from
/// its first byte. A frame reads the scene's objects from all over a heap of some hundreds of megabytes, and on small
/// pages nearly every one of those reads first walks the page tables. The room is address space only: a page of it
/// takes memory once it is written. Once the room is gone, what is written afterwards takes small pages again, so that
/// a few bytes written into memory handed back take a few kilobytes rather than a large page.
class HeapRoom {
public:
    explicit HeapRoom(size_t bytes);
    ~HeapRoom();
    HeapRoom(const HeapRoom&) = delete;
    HeapRoom& operator=(const HeapRoom&) = delete;

private:
    uintptr_t _start = 0;
};

}  // namespace engine::Memory
