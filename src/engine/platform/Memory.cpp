#include "engine/platform/Memory.h"

#include <fstream>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

namespace engine {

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

}  // namespace engine
