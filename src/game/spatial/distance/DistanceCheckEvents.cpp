/*
 * Passes an agent's entry or exit on to three groups of listeners in a fixed order. Pattern
 * subscribers are found by building the keys that this agent and area can match and looking each
 * one up, so no list of subscriptions is searched.
 */
#include "game/spatial/distance/DistanceCheckEvents.h"

namespace fernwick {

void DistanceCheckEvents::FireInAreaEvent(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    SendInAreaEvent(agent, area);
    OnAgentInArea(agent, area);
    agent.OnAgentInArea(area);
}

void DistanceCheckEvents::FireLeaveAreaEvent(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    SendLeaveAreaEvent(agent, area);
    OnAgentLeaveArea(agent, area);
    agent.OnAgentLeaveArea(area);
}

void DistanceCheckEvents::SendToPatterns(Channel EventsData::*channel, DistanceCheckAgent& agent,
                                         DistanceCheckArea& area) {
    // Built by the same helpers as the subscriptions, or the lookup would miss them. A listener
    // under several matching patterns is called for each.
    const EventPattern patterns[] = {
        TypeInZone(agent.AgentType(), area.ZoneType(), AreaFunction::Any),
        TypeInArea(agent.AgentType(), area.InstanceId()),
        TypeInZone(agent.AgentType(), area.ZoneType(), area.Function()),
        AgentInZone(agent.InstanceId(), area.ZoneType()),
        AgentInZone(agent.InstanceId(), AnyZone),
        AnyInArea(area.InstanceId()),
        AnyInFunction(area.Function()),
        AnyInZone(area.ZoneType()),
    };
    for (const EventPattern& pattern : patterns) {
        // `find`, unlike `[]`, adds no entry for a pattern that nobody awaits.
        if (const auto found = _eventsData.find(pattern); found != _eventsData.end())
            (found->second.*channel)(agent, area);
    }
}

}  // namespace fernwick
