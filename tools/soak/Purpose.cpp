/*
 * Keeps the list of purpose kinds and draws from it by weight. Kinds are added by name, the list
 * may then be narrowed, and a PurposeDraw copies out pointers to its entries, so the list must not
 * change while a draw is in use.
 */
#include "soak/Purpose.h"

#include <cmath>
#include <numeric>

namespace fernwick::soak {
namespace {

/// Kept in the order of their names, which does not hang on the order in which the program's files start.
std::vector<PurposeKind>& Kinds() {
    // Made on first use, so that a global in another file can register before this file's own
    // globals are set up.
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
    // All names are checked before anything is erased, so a throw leaves the list as it was.
    for (const std::string& name : names) {
        if (std::ranges::find(Kinds(), name, &PurposeKind::name) == Kinds().end())
            throw std::invalid_argument(fmt::format("There is no purpose named {}", name));
    }
    std::erase_if(Kinds(), [&](const PurposeKind& kind) { return std::ranges::find(names, kind.name) == names.end(); });
}

void ForgetFirstNightPurposes() {
    std::erase_if(Kinds(), [](const PurposeKind& kind) { return kind.firstNightOnly; });
}

PurposeDraw::PurposeDraw(std::span<const PurposeKind> kinds, const Counts& done, const Counts& givenUp) {
    const auto count = [](const Counts& counts, const PurposeKind& kind) {
        const auto found = counts.find(kind.name);
        return found == counts.end() ? 0 : found->second;
    };
    for (const PurposeKind& kind : kinds) {
        // Both lists share their indices. A kind done twice and given up once has 9 halvings, a
        // weight of 1/512.
        _left.push_back(&kind);
        // Far below one, but not so far that a float loses it.
        const int halvings = Min(4 * count(done, kind) + count(givenUp, kind), 100);
        _weights.push_back(std::ldexp(1.0f, -halvings));
    }
}

const PurposeKind* PurposeDraw::Next(RandomGenerator& random) {
    if (_left.empty()) return nullptr;
    float draw = random.Value() * std::accumulate(_weights.begin(), _weights.end(), 0.0f);
    // With weights 1, 1/16 and 1/2, a draw of 1.03 passes the first and lands on the second with
    // 0.03 left. The last is taken untested, so rounding cannot run past the end.
    size_t drawn = 0;
    while (drawn + 1 < _left.size() && draw >= _weights[drawn]) draw -= _weights[drawn++];
    const PurposeKind* kind = _left[drawn];
    _left.erase(_left.begin() + static_cast<ptrdiff_t>(drawn));
    _weights.erase(_weights.begin() + static_cast<ptrdiff_t>(drawn));
    return kind;
}

}  // namespace fernwick::soak
