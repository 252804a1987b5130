#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include <sys/mman.h>

namespace engine::test {

/// How much of this process's memory lies on large pages, in kB.
inline long LargePageKilobytes() {
    std::ifstream file("/proc/self/smaps_rollup");
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("AnonHugePages:")) return std::stol(line.substr(line.find(':') + 1));
    }
    return 0;
}

/// Whether the system has a large page free to give just now. On a busy machine it may have none for a while, and what
/// asks for them gets small pages, as it should.
inline bool SystemHasALargePageFree() {
    constexpr size_t Large = 2 << 20;
    void* mapped = mmap(nullptr, 2 * Large, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return false;
    auto* page = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(mapped) + Large - 1) & ~(Large - 1));
    const long before = LargePageKilobytes();
    const bool asked = madvise(page, Large, MADV_HUGEPAGE) == 0;
    if (asked) page[0] = 1;
    const bool given = asked && LargePageKilobytes() > before;
    munmap(mapped, 2 * Large);
    return given;
}

}  // namespace engine::test
