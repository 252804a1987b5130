#pragma once

#include "game/spatial/distance/DistanceCheckArea.h"

namespace fernwick {

/// A point that areas notice: its object's position. It leaves its areas when it is disabled, but not when it is
/// destroyed.
class DistanceCheckAgent final : public DistanceCheckElement {
public:
    static void Describe(Schema<DistanceCheckAgent>& schema);

    /// The agent on the main camera's object; empty in a scene without one.
    static Ref<DistanceCheckAgent> OfPlayer();

    CheckAgentType AgentType() const { return _agentType; }

    // These stay empty unless the agent collects its areas.
    const std::vector<Ref<DistanceCheckArea>>& Areas() const { return _areas; }
    /// One entry for each of its areas that belongs to a zone.
    const std::vector<AreaZoneType>& AreaTypes() const { return _areaTypes; }
    /// One entry for each of its areas that has a playable function.
    const std::vector<AreaZoneType>& PlayAreaTypes() const { return _playAreaTypes; }
    bool IsInArea(AreaZoneType zone) const { return std::ranges::count(_areaTypes, zone) > 0; }

    Event<DistanceCheckArea&> OnAgentInArea;
    Event<DistanceCheckArea&> OnAgentLeaveArea;

private:
    void Inject(Container& services) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnInArea(DistanceCheckArea& area);
    void OnLeaveArea(DistanceCheckArea& area);
    bool IsPlayable(const DistanceCheckArea& area) const;

    CheckAgentType _agentType;
    bool _collectAreas = false;  ///< Keep the lists of areas and zones up to date.
    std::vector<AreaFunction> _playableAreaFunctions{AreaFunction::GameZoneArea, AreaFunction::ActivityZoneArea};

    std::vector<Ref<DistanceCheckArea>> _areas;
    std::vector<AreaZoneType> _areaTypes;
    std::vector<AreaZoneType> _playAreaTypes;
};

}  // namespace fernwick
