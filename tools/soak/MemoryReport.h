#pragma once

#include <map>
#include <string>
#include <vector>

namespace fernwick::soak {

/// The resident memory of this process now, in MB.
long ResidentMegabytes();

/// What the heap hands out now, in MB, in its own pages and in blocks of their own.
long HeapMegabytes();

/// Where the resident memory lies, in kB.
struct ResidentMemory {
    long total = 0;
    long firstHeap = 0;            ///< The main thread's heap.
    long arenas = 0;               ///< The heaps of other threads.
    std::vector<long> arenaHeaps;  ///< Each of them, the largest first.
    long anonymous = 0;            ///< Other anonymous maps: the graphics driver's, blocks of their own.
    long code = 0;                 ///< Anonymous maps that may be run: compiled shaders.
    long stacks = 0;
    std::map<std::string, long> files;  ///< By file name: libraries, their code and data.
    int arenaCount = 0;
    long heapInUse = 0;
    long heapOwnBlocks = 0;  ///< Of what is in use, the blocks mapped on their own.
    long heapKeptFree = 0;
    long heapFreeAtTop = 0;
    int programs = 0;      ///< The graphics device's compiled programs.
    int deviceMeshes = 0;  ///< Its copies of meshes,
    long meshKb = 0;       ///< and their vertices and indices.
};

ResidentMemory MeasureResidentMemory();

/// In MB, one line for the maps, one for the heap, one for what the graphics device holds, and one with each file that
/// has more than a megabyte resident. Of the other threads' heaps, those with more than a megabyte resident are named
/// by their size: a worker's heap that has once held a large piece of work keeps its pages.
std::string DescribeResidentMemory(const ResidentMemory& memory);

}  // namespace fernwick::soak
