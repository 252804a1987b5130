/*
 * Sorts the process's resident memory by what it is used for and puts the result into words.
 * MeasureResidentMemory reads the kernel's list of mappings, counts each one in exactly one class,
 * and adds what the allocator and the graphics device report; DescribeResidentMemory formats that
 * result and measures nothing itself. The classes and the files therefore add up to the total,
 * while the heap's figures view the same memory from the allocator's side and must not be added to
 * it.
 */
#include "soak/MemoryReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include <fmt/format.h>
#include <malloc.h>

#include "engine/platform/Memory.h"
#include "engine/render/gl/DeviceMesh.h"
#include "engine/render/gl/Program.h"

namespace fernwick::soak {
namespace {

/// A thread's heap other than the first is a reservation of this size, on an address that is a multiple of it.
constexpr uint64_t ArenaHeapSize = uint64_t{64} << 20;

struct Mapping {
    uint64_t start = 0;
    uint64_t end = 0;
    std::string permissions;
    std::string path;
    long residentKb = 0;
};

std::vector<Mapping> ReadMappings() {
    std::vector<Mapping> mappings;
    std::ifstream smaps("/proc/self/smaps");
    for (std::string line; std::getline(smaps, line);) {
        // The size stands some lines below its mapping's first line, so it belongs to the mapping
        // read last; the number's reading stops at the unit behind it.
        if (line.starts_with("Rss:")) {
            if (!mappings.empty()) mappings.back().residentKb = std::stol(line.substr(4));
            continue;
        }
        // A mapping's first line: "start-end perms offset dev inode [path]"; the fields' lines begin with a name and a
        // colon, never with a hexadecimal address and a dash.
        const size_t dash = line.find('-');
        const size_t space = line.find(' ');
        if (dash == std::string::npos || space == std::string::npos || dash > space) continue;
        // The digits must run from the line's start right up to the dash, so the dash's place in
        // the line is also its place in the range cut below.
        if (line.find_first_not_of("0123456789abcdef") != dash) continue;
        std::istringstream fields(line);
        std::string range, offset, device, inode;
        Mapping mapping;
        fields >> range >> mapping.permissions >> offset >> device >> inode;
        // Takes the rest of the line, so that a path with spaces stays whole. An anonymous mapping
        // leaves it empty, which the sorting into classes relies on.
        std::getline(fields >> std::ws, mapping.path);
        mapping.start = std::stoull(range.substr(0, dash), nullptr, 16);
        mapping.end = std::stoull(range.substr(dash + 1), nullptr, 16);
        mappings.push_back(std::move(mapping));
    }
    return mappings;
}

/// How many arenas the allocator has, from its own report.
int ArenaCount() {
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    if (!stream) return 0;
    malloc_info(0, stream);
    // Closing flushes the report and settles the buffer and its size, so they are read only after
    // it; the buffer is then the caller's to free.
    std::fclose(stream);
    int count = 0;
    for (std::string_view rest(text, size); rest.find("<heap nr=") != std::string_view::npos;) {
        // One character past the match, or the same heap would be found again without end.
        rest.remove_prefix(rest.find("<heap nr=") + 1);
        ++count;
    }
    std::free(text);
    return count;
}

std::string Megabytes(double kilobytes) { return fmt::format("{:.1f}", kilobytes / 1024); }

}  // namespace

long ResidentMegabytes() { return engine::Memory::ResidentKilobytes() >> 10; }

long HeapMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) >> 20);
}

ResidentMemory MeasureResidentMemory() {
    // Taken before the mappings are read, so that their list does not count as memory in use.
    const struct mallinfo2 heap = mallinfo2();
    const std::vector<Mapping> mappings = ReadMappings();

    ResidentMemory memory;
    for (size_t i = 0; i < mappings.size(); ++i) {
        // The order of the tests matters: named mappings go first, then executable ones, so that
        // the tests by address see only anonymous data. A writable mapping at 0x7f1238000000 is a
        // multiple of 64 MB and counts as a thread's heap; one at 0x7f1238021000 does not. The
        // limit of 65536 bytes on a guard keeps the large untouchable rest of a heap's reservation
        // from passing for one.
        const Mapping& mapping = mappings[i];
        memory.total += mapping.residentKb;
        if (mapping.path == "[heap]") {
            memory.firstHeap += mapping.residentKb;
        } else if (mapping.path == "[stack]") {
            memory.stacks += mapping.residentKb;
        } else if (!mapping.path.empty()) {
            const size_t slash = mapping.path.rfind('/');
            // A library's several mappings add up under one name; a name without a slash, such as
            // [vdso], stays whole.
            memory.files[slash == std::string::npos ? mapping.path : mapping.path.substr(slash + 1)] +=
                mapping.residentKb;
        } else if (mapping.permissions.find('x') != std::string::npos) {
            memory.code += mapping.residentKb;
        } else if (mapping.start % ArenaHeapSize == 0 && mapping.permissions.starts_with("rw")) {
            memory.arenas += mapping.residentKb;
            memory.arenaHeaps.push_back(mapping.residentKb);
        } else if (i > 0 && mappings[i - 1].end == mapping.start && mappings[i - 1].permissions == "---p" &&
                   mappings[i - 1].end - mappings[i - 1].start <= 65536 && mappings[i - 1].path.empty()) {
            // A thread's stack lies above a guard page that may not be touched.
            memory.stacks += mapping.residentKb;
        } else {
            memory.anonymous += mapping.residentKb;
        }
    }
    std::ranges::sort(memory.arenaHeaps, std::greater());
    memory.arenaCount = ArenaCount();
    memory.heapInUse = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
    memory.heapOwnBlocks = static_cast<long>(heap.hblkhd / 1024);
    memory.heapKeptFree = static_cast<long>(heap.fordblks / 1024);
    memory.heapFreeAtTop = static_cast<long>(heap.keepcost / 1024);
    memory.programs = engine::gl::ProgramsAlive();
    const engine::gl::MeshesOnDevice meshes = engine::gl::MeshesAlive();
    memory.deviceMeshes = meshes.meshes;
    memory.meshKb = static_cast<long>(meshes.bytes / 1024);
    return memory;
}

std::string DescribeResidentMemory(const ResidentMemory& memory) {
    std::string largeArenas;
    for (const long kilobytes : memory.arenaHeaps) {
        // Heaps of 5120, 2048 and 300 kB give " (5.0 2.0)"; with none above 1024 kB the text stays
        // empty, brackets and all.
        if (kilobytes > 1024) largeArenas += (largeArenas.empty() ? " (" : " ") + Megabytes(kilobytes);
    }
    if (!largeArenas.empty()) largeArenas += ")";
    std::string text = fmt::format(
        "  resident {} MB: first heap {}, other arenas ({} in all) {}{}, other anonymous {}, anonymous code {}, "
        "stacks {}\n  heap: in use {}, of that in blocks of their own {}, kept free {}, of that at the top {}\n",
        Megabytes(memory.total), Megabytes(memory.firstHeap), memory.arenaCount, Megabytes(memory.arenas), largeArenas,
        Megabytes(memory.anonymous), Megabytes(memory.code), Megabytes(memory.stacks), Megabytes(memory.heapInUse),
        Megabytes(memory.heapOwnBlocks), Megabytes(memory.heapKeptFree), Megabytes(memory.heapFreeAtTop));
    text += fmt::format("  device: {} programs, {} meshes with {} MB of vertices and indices\n", memory.programs,
                        memory.deviceMeshes, Megabytes(memory.meshKb));
    std::vector<std::pair<long, std::string>> largest;
    for (const auto& [name, kilobytes] : memory.files) {
        if (kilobytes > 1024) largest.emplace_back(kilobytes, name);
    }
    std::ranges::sort(largest, std::greater());
    text += "  files:";
    for (const auto& [kilobytes, name] : largest) text += fmt::format(" {} {}", name, Megabytes(kilobytes));
    return text + "\n";
}

}  // namespace fernwick::soak
