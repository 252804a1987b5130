#pragma once

#include <fstream>
#include <string>

namespace engine::test {

/// How much of this process's memory lies on large pages, in kB.
inline long LargePageKilobytes() {
    std::ifstream file("/proc/self/smaps_rollup");
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("AnonHugePages:")) return std::stol(line.substr(line.find(':') + 1));
    }
    return 0;
}

}  // namespace engine::test
