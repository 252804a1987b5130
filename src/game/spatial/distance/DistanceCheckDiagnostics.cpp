/*
 * Logs the state of agents and areas without changing them. `ValidateRegistrations` goes through
 * what the system has listed, while the two finders search for components themselves, so they can
 * also turn up ones that are not registered. Two templates do the work for agents and areas alike.
 */
#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {
namespace {

template <class Element>
std::string Report(const ElementRoster<Element>& roster, std::string_view title, std::string_view kind) {
    constexpr size_t MaxLength = 1999;
    std::string lines;
    int inactive = 0;
    int destroyed = 0;
    for (int i = 0; i < roster.Count(); ++i) {
        const Element* element = roster[i];
        if (element && element->Owner().IsActive()) continue;
        ++(element ? inactive : destroyed);
        // Just the text is capped; the counting above goes on. The length is tested before a line
        // is added, so the last one can run past the limit.
        if (lines.size() > MaxLength) continue;
        if (element) {
            const Vec3 at = element->Owner().Position();
            lines += fmt::format("  {}[{}]: '{}' (instanceID={}) inactive — pos=({:.2f}, {:.2f}, {:.2f})\n", kind, i,
                                 element->Owner().Name(), element->InstanceId(), at.x, at.y, at.z);
        } else {
            lines += fmt::format("  {}[{}]: NULL or destroyed\n", kind, i);
        }
    }
    // An empty entry counts as destroyed, so `nullRef` is a constant 0.
    return fmt::format("[DCS-VALIDATE] {} {} total | inactive={} nullRef=0 destroyed={}\n{}", title, roster.Count(),
                       inactive, destroyed, lines.empty() ? "  (all OK)\n" : lines);
}

// `Element` has to be named by the caller, as no argument reveals it; the type of the filter is
// deduced.
template <class Element, class Matches>
void LogThose(std::string_view what, Matches matches) {
    std::string names;
    int count = 0;
    for (const Element* element : FindComponents<Element>()) {
        if (!matches(*element)) continue;
        names += element->Owner().Name() + "\n";
        ++count;
    }
    Log::Info("Finded areas of {} ({}):\n{}", what, count, names);
}

}  // namespace

void DistanceCheckSystem::ValidateRegistrations() const {
    Log::Info("{}{}", Report(_agents, "Agents:", "agent"), Report(_areas, "Areas: ", "area"));
}

void DistanceCheckSystem::FindGameZoneAreasOfFunction(AreaFunction function) {
    // Capturing by reference is enough, because `LogThose` has finished with the filter when it
    // returns.
    LogThose<DistanceCheckArea>(EnumName(function), [&](const auto& area) { return area.Function() == function; });
}

void DistanceCheckSystem::FindAgentOfType(CheckAgentType agentType) {
    LogThose<DistanceCheckAgent>(agentType.Name(), [&](const auto& agent) { return agent.AgentType() == agentType; });
}

}  // namespace fernwick
