#include "soak/Purpose.h"

namespace fernwick::soak {
namespace {

/// Kept in the order of their names, which does not hang on the order in which the program's files start.
std::vector<PurposeKind>& Kinds() {
    static std::vector<PurposeKind> kinds;
    return kinds;
}

}  // namespace

std::span<const PurposeKind> PurposeKinds() { return Kinds(); }

void AddPurposeKind(std::string name, std::function<std::unique_ptr<Purpose>()> make, bool firstNightOnly) {
    std::vector<PurposeKind>& kinds = Kinds();
    const auto at = std::ranges::lower_bound(kinds, name, {}, &PurposeKind::name);
    if (at != kinds.end() && at->name == name) throw std::logic_error(fmt::format("Two purposes named {}", name));
    kinds.insert(at, {std::move(name), std::move(make), firstNightOnly});
}

void KeepOnlyPurposes(std::span<const std::string> names) {
    for (const std::string& name : names) {
        if (std::ranges::find(Kinds(), name, &PurposeKind::name) == Kinds().end())
            throw std::invalid_argument(fmt::format("There is no purpose named {}", name));
    }
    std::erase_if(Kinds(), [&](const PurposeKind& kind) { return std::ranges::find(names, kind.name) == names.end(); });
}

void ForgetFirstNightPurposes() {
    std::erase_if(Kinds(), [](const PurposeKind& kind) { return kind.firstNightOnly; });
}

}  // namespace fernwick::soak
