#pragma once

namespace engine::Memory {

/// Hands the whole pages that the heap holds free back to the system. The allocator keeps freed memory for the next
/// allocation, and with the software renderer it is told to keep a great deal; after a scene is replaced most of that
/// is the old scene's, which nothing will ask for again soon.
void GiveBackFreed();

/// How much of this process lies in memory now, in kB.
long ResidentKilobytes();

}  // namespace engine::Memory
