#include "engine/scene/objects/ChangeMark.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

/// A flag for each number; the first stands for none. Never freed, so that a mark may go as late as it likes.
std::vector<uint8_t>& Raised() {
    static auto& raised = *new std::vector<uint8_t>{1};
    return raised;
}

/// Numbers free to be given out again.
std::vector<uint32_t>& Unused() {
    static auto& unused = *new std::vector<uint32_t>;
    return unused;
}

}  // namespace

ChangeMark::ChangeMark() {
    std::vector<uint8_t>& raised = Raised();
    std::vector<uint32_t>& unused = Unused();
    if (unused.empty()) {
        _number = static_cast<uint32_t>(raised.size());
        raised.push_back(1);
    } else {
        _number = unused.back();
        unused.pop_back();
        raised[_number] = 1;
    }
}

ChangeMark::~ChangeMark() { Unused().push_back(_number); }

bool ChangeMark::Take() { return std::exchange(Raised()[_number], 0) != 0; }

void ChangeMark::Raise(uint32_t number) { Raised()[number] = 1; }

}  // namespace engine
