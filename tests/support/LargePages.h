#pragma once

#include <cstddef>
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

/// Whether the system has large pages free to give just now for `megabytes` of memory. On a busy machine it may have
/// few or none for a while, and what asks for them gets small pages, as it should; a test that looks for what it
/// built on large pages asks first for as much as it builds, since the pages it probes with go straight back.
inline bool SystemHasLargePagesFree(size_t megabytes) {
    constexpr size_t Large = 2 << 20;
    const size_t size = megabytes << 20;
    void* mapped = mmap(nullptr, size + Large, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return false;
    auto* pages = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(mapped) + Large - 1) & ~(Large - 1));
    const long before = LargePageKilobytes();
    const bool asked = madvise(pages, size, MADV_HUGEPAGE) == 0;
    if (asked) {
        for (size_t offset = 0; offset < size; offset += Large) pages[offset] = 1;
    }
    const bool given = asked && LargePageKilobytes() - before >= static_cast<long>(size >> 10);
    munmap(mapped, size + Large);
    return given;
}

}  // namespace engine::test
