/*
 * Lets code subscribe to agents entering and leaving areas, and fires those events. The public
 * methods register or remove a listener for entry or exit; they turn their arguments into an
 * `EventPattern` through a private helper and pick one of two channels by a member pointer. The
 * patterns are the keys of one map. Firing builds its keys with the same helpers, which is what
 * makes subscribers and events meet.
 */
#pragma once

#include "game/spatial/distance/DistanceCheckAgent.h"

namespace fernwick {

/// Which agents in which areas a subscriber wants to hear of. 0 leaves a field out, and -1 means any.
struct EventPattern {
    // A type's value, -1 in the patterns for any agent, or 0 where `agentInstanceID` names the
    // agent instead.
    int agentTypeId = 0;
    int areaZoneTypeId = 0;
    int areaFunctionTypeId = 0;
    // Instance ids have fields of their own, so an area's id cannot be taken for an agent's or a
    // type's.
    int areaInstanceID = 0;
    int agentInstanceID = 0;

    // Gives the field-by-field order that `std::map` needs for its keys; a new field joins the
    // comparison by itself.
    auto operator<=>(const EventPattern&) const = default;
};

/// Tells of agents entering and leaving areas: first those who subscribed to a pattern,
/// then the listeners to everything, then the agent's own. A listener is written `{this, &Door::OnAgentInArea}`,
/// and is removed with the arguments that added it.
class DistanceCheckEvents {
public:
    using Listener = Delegate<DistanceCheckAgent&, DistanceCheckArea&>;
    // Meant for the methods that follow one agent, since a key with it is sent for them. The
    // methods by agent type have no such key.
    static constexpr AreaZoneType AnyZone{-1};

    // Agents of a type in the areas of a zone that have a function, which may be `Any`.
    void RegisterEventOnInArea(CheckAgentType type, AreaZoneType zone, AreaFunction function, Listener listener) {
        // The function is part of the key. With zone 3, `Any` gives 3, -1 and hears of the zone's
        // areas whatever their function; `GameZoneArea` gives 3, 1 and hears of those alone.
        Subscribe(TypeInZone(type, zone, function), &EventsData::entered, listener);
    }
    void RegisterEventOnLeaveArea(CheckAgentType type, AreaZoneType zone, AreaFunction function, Listener listener) {
        Subscribe(TypeInZone(type, zone, function), &EventsData::left, listener);
    }
    void RemoveEventOnInArea(CheckAgentType type, AreaZoneType zone, AreaFunction function, Listener listener) {
        // The key is built afresh from the arguments, so a listener added under `Any` is not found
        // under a particular function.
        Unsubscribe(TypeInZone(type, zone, function), &EventsData::entered, listener);
    }
    void RemoveEventOnLeaveArea(CheckAgentType type, AreaZoneType zone, AreaFunction function, Listener listener) {
        Unsubscribe(TypeInZone(type, zone, function), &EventsData::left, listener);
    }

    // Agents of a type in one area.
    void RegisterEventOnInAreaId(CheckAgentType type, int areaId, Listener listener) {
        // `areaId` is the area's `InstanceId()`, which is what gets sent, and not its
        // `ElementIndex()`.
        Subscribe(TypeInArea(type, areaId), &EventsData::entered, listener);
    }
    void RegisterEventOnLeaveAreaId(CheckAgentType type, int areaId, Listener listener) {
        Subscribe(TypeInArea(type, areaId), &EventsData::left, listener);
    }
    void RemoveEventOnInAreaId(CheckAgentType type, int areaId, Listener listener) {
        Unsubscribe(TypeInArea(type, areaId), &EventsData::entered, listener);
    }
    void RemoveEventOnLeaveAreaId(CheckAgentType type, int areaId, Listener listener) {
        Unsubscribe(TypeInArea(type, areaId), &EventsData::left, listener);
    }

    // One agent in the areas of a zone, which may be `AnyZone`.
    void RegisterEventOnInAreaForAgent(int agentId, AreaZoneType zone, Listener listener) {
        // `agentId` is the agent's `InstanceId()`. A zone of 0 is no wildcard here: it matches
        // areas whose zone is 0.
        Subscribe(AgentInZone(agentId, zone), &EventsData::entered, listener);
    }
    void RegisterEventOnLeaveAreaForAgent(int agentId, AreaZoneType zone, Listener listener) {
        Subscribe(AgentInZone(agentId, zone), &EventsData::left, listener);
    }
    void RemoveEventOnInAreaForAgent(int agentId, AreaZoneType zone, Listener listener) {
        Unsubscribe(AgentInZone(agentId, zone), &EventsData::entered, listener);
    }
    void RemoveEventOnLeaveAreaForAgent(int agentId, AreaZoneType zone, Listener listener) {
        Unsubscribe(AgentInZone(agentId, zone), &EventsData::left, listener);
    }

    // Any agent in one area.
    void RegisterEventOnInAreaIdAnyAgent(int areaId, Listener listener) {
        // Has -1 where `TypeInArea` has a type, so the two are separate keys, and one entry into
        // the area reaches the subscribers of both.
        Subscribe(AnyInArea(areaId), &EventsData::entered, listener);
    }
    void RegisterEventOnLeaveAreaIdAnyAgent(int areaId, Listener listener) {
        Subscribe(AnyInArea(areaId), &EventsData::left, listener);
    }
    void RemoveEventOnInAreaIdAnyAgent(int areaId, Listener listener) {
        Unsubscribe(AnyInArea(areaId), &EventsData::entered, listener);
    }
    void RemoveEventOnLeaveAreaIdAnyAgent(int areaId, Listener listener) {
        Unsubscribe(AnyInArea(areaId), &EventsData::left, listener);
    }

    // Any agent in the areas that have a function.
    void RegisterEventOnInAreaFunctionAnyAgent(AreaFunction function, Listener listener) {
        // The key that is sent carries the area's own function, so `Any` does not act as a
        // wildcard here.
        Subscribe(AnyInFunction(function), &EventsData::entered, listener);
    }
    void RegisterEventOnLeaveAreaFunctionAnyAgent(AreaFunction function, Listener listener) {
        Subscribe(AnyInFunction(function), &EventsData::left, listener);
    }
    void RemoveEventOnInAreaFunctionAnyAgent(AreaFunction function, Listener listener) {
        Unsubscribe(AnyInFunction(function), &EventsData::entered, listener);
    }
    void RemoveEventOnLeaveAreaFunctionAnyAgent(AreaFunction function, Listener listener) {
        Unsubscribe(AnyInFunction(function), &EventsData::left, listener);
    }

    // Any agent in the areas of a zone.
    void RegisterEventOnInAreaZoneAnyAgent(AreaZoneType zone, Listener listener) {
        // The key has -1 for the function, so it hears of the zone's areas whatever they are for.
        Subscribe(AnyInZone(zone), &EventsData::entered, listener);
    }
    void RegisterEventOnLeaveAreaZoneAnyAgent(AreaZoneType zone, Listener listener) {
        Subscribe(AnyInZone(zone), &EventsData::left, listener);
    }
    void RemoveEventOnInAreaZoneAnyAgent(AreaZoneType zone, Listener listener) {
        Unsubscribe(AnyInZone(zone), &EventsData::entered, listener);
    }
    void RemoveEventOnLeaveAreaZoneAnyAgent(AreaZoneType zone, Listener listener) {
        Unsubscribe(AnyInZone(zone), &EventsData::left, listener);
    }

    void FireInAreaEvent(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void FireLeaveAreaEvent(DistanceCheckAgent& agent, DistanceCheckArea& area);

    Event<DistanceCheckAgent&, DistanceCheckArea&> OnAgentInArea;
    Event<DistanceCheckAgent&, DistanceCheckArea&> OnAgentLeaveArea;

private:
    // The using-declaration makes `RemoveErased` public, so that `Unsubscribe` can call it on a
    // channel.
    struct Channel : Event<DistanceCheckAgent&, DistanceCheckArea&> {
        using EventBase::RemoveErased;
    };
    // One pair for each pattern. A `Channel EventsData::*` chooses between the two, which lets
    // entry and exit share the code for subscribing and sending.
    struct EventsData {
        Channel entered;
        Channel left;
    };

    // The same -1 as in `AnyZone` and `AreaFunction::Any`, as a plain int for the key's fields.
    static constexpr int Any = -1;
    // Fields left out of the braces stay 0: type 7 in zone 3 with `GameZoneArea` gives {7, 3, 1,
    // 0, 0}.
    static EventPattern TypeInZone(CheckAgentType type, AreaZoneType zone, AreaFunction function) {
        return {type.Value(), zone.Value(), static_cast<int>(function)};
    }
    // Type 7 in area 42 gives {7, 0, 0, 42, 0}; the area alone settles the place, so zone and
    // function are left out.
    static EventPattern TypeInArea(CheckAgentType type, int areaId) { return {type.Value(), 0, 0, areaId}; }
    static EventPattern AgentInZone(int agentId, AreaZoneType zone) { return {0, zone.Value(), 0, 0, agentId}; }
    static EventPattern AnyInArea(int areaId) { return {Any, 0, 0, areaId}; }
    // The position of the -1s keeps this apart from `AnyInZone`: function 1 gives {-1, -1, 1},
    // while zone 1 gives {-1, 1, -1}.
    static EventPattern AnyInFunction(AreaFunction function) { return {Any, Any, static_cast<int>(function)}; }
    static EventPattern AnyInZone(AreaZoneType zone) { return {Any, zone.Value(), Any}; }

    // `[]` creates the entry, with two empty channels, when the pattern is new.
    void Subscribe(const EventPattern& pattern, Channel EventsData::*channel, const Listener& listener) {
        (_eventsData[pattern].*channel).AddErased(listener);
    }
    // Taking away what was never added leaves the patterns as they were.
    void Unsubscribe(const EventPattern& pattern, Channel EventsData::*channel, const Listener& listener) {
        // Just the listener goes and the entry stays, so one that unsubscribes while it is being
        // called does not destroy the channel that is calling it.
        if (const auto found = _eventsData.find(pattern); found != _eventsData.end())
            (found->second.*channel).RemoveErased(listener);
    }
    void SendToPatterns(Channel EventsData::*channel, DistanceCheckAgent& agent, DistanceCheckArea& area);
    void SendInAreaEvent(DistanceCheckAgent& agent, DistanceCheckArea& area) {
        SendToPatterns(&EventsData::entered, agent, area);
    }
    void SendLeaveAreaEvent(DistanceCheckAgent& agent, DistanceCheckArea& area) {
        SendToPatterns(&EventsData::left, agent, area);
    }

    // A `std::map` leaves its entries in place when others are added, so a listener that
    // subscribes to a new pattern does not move the channel being sent.
    std::map<EventPattern, EventsData> _eventsData;
};

}  // namespace fernwick
