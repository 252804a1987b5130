/*
 * Collects how long each tagged step ran in each recorded frame, then reports which steps made the
 * slowest frames slow. Time adds into the last row of one shared instance, so a frame must be
 * begun before its steps count. Both writers pair the caller's frame times with those rows by
 * index, so the two must have the same order and every time needs a row.
 */
#include "FrameSections.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include <fmt/format.h>

#include "engine/base/Math.h"

namespace engine::bench {

void FrameSections::Time(Phase phase, std::string_view tag, double seconds) {
    FrameSections& sections = Of();
    if (!sections.recording) return;
    // The components' own hooks have no tag of their own, and go by their phase.
    const std::pair key(phase, tag);
    auto place = sections.indices.find(key);
    if (place == sections.indices.end()) {
        // The name goes in first, so the new index is the size less one: the third tag gets index
        // 2.
        sections.tags.push_back(fmt::format("{} {}", int(phase), tag.empty() ? "hooks" : tag));
        place = sections.indices.emplace(std::pair(phase, std::string(tag)), sections.tags.size() - 1).first;
    }
    std::vector<double>& frame = sections.frames.back();
    // A tag first met mid-frame lies past this row's end. Earlier rows stay short, and At reads
    // their gaps as 0.
    if (frame.size() <= place->second) frame.resize(sections.tags.size());
    // Adding lets a step that runs several times in a frame count in full.
    frame[place->second] += seconds;
}

FrameSections& FrameSections::Of() {
    static FrameSections sections;
    return sections;
}

void FrameSections::Write(const std::vector<double>& seconds) const {
    const size_t count = seconds.size();
    std::vector<double> medians(tags.size());
    for (size_t tag = 0; tag < tags.size(); ++tag) {
        std::vector<double> times(count);
        for (size_t frame = 0; frame < count; ++frame) times[frame] = At(frame, tag);
        // Only the middle element needs its sorted place. With 4 frames that is index 2, the third
        // smallest; frames without the step count as 0.
        std::ranges::nth_element(times, times.begin() + std::ptrdiff_t(count / 2));
        medians[tag] = times[count / 2];
    }
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, std::greater{}, [&](size_t frame) { return seconds[frame]; });
    std::map<std::string, std::pair<int, double>> firsts;
    // 250 frames give 2 to report, and fewer than 200 give 1.
    for (size_t rank = 0; rank < Max<size_t>(count / 100, 1); ++rank) {
        const size_t frame = order[rank];
        std::vector<std::pair<double, size_t>> excess;
        double inSteps = 0;
        for (size_t tag = 0; tag < tags.size(); ++tag) {
            // The excess comes first in the pair so that the sort below ranks by it.
            excess.emplace_back(At(frame, tag) - medians[tag], tag);
            inSteps += At(frame, tag);
        }
        std::ranges::sort(excess, std::greater{});
        std::string line = fmt::format("frame {} {:.2f} ms, outside the steps {:.2f}:", frame, 1000 * seconds[frame],
                                       1000 * (seconds[frame] - inSteps));
        for (size_t i = 0; i < Min<size_t>(4, excess.size()); ++i) {
            line += fmt::format(" {} +{:.2f}", tags[excess[i].second], 1000 * excess[i].first);
        }
        std::fprintf(stderr, "%s\n", line.c_str());
        auto& [times, total] = firsts[tags[excess[0].second]];
        ++times;
        total += excess[0].first;
    }
    for (const auto& [tag, first] : firsts) {
        std::fprintf(stderr, "first in %d, +%.2f ms in all: %s\n", first.first, 1000 * first.second, tag.c_str());
    }
}

void FrameSections::WriteTable(const std::vector<double>& seconds, const char* path) const {
    std::FILE* file = std::fopen(path, "w");
    if (!file) return;
    std::fprintf(file, "frame");
    for (const std::string& tag : tags) std::fprintf(file, "\t%s", tag.c_str());
    std::fprintf(file, "\n");
    for (size_t frame = 0; frame < seconds.size(); ++frame) {
        // Seconds become microseconds: 0.0166 is written as 16600.0.
        std::fprintf(file, "%.1f", 1e6 * seconds[frame]);
        for (size_t tag = 0; tag < tags.size(); ++tag) std::fprintf(file, "\t%.1f", 1e6 * At(frame, tag));
        std::fprintf(file, "\n");
    }
    std::fclose(file);
}

}  // namespace engine::bench
