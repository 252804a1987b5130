#include "engine/platform/Memory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

void Memory::GiveBackFreed() {
#ifdef __GLIBC__
    // Every arena, the worker threads' and the driver's too, and free pages in the middle of the heap as well as at
    // its top.
    malloc_trim(0);
#endif
}

}  // namespace engine
