/*
 * Hands out version numbers from one atomic counter, starting at 1.
 */
#include "engine/render/gl/DeviceCopy.h"

#include <atomic>

namespace engine {

uint64_t NextVersion() {
    static std::atomic<uint64_t> last = 0;
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace engine
