#pragma once

#include "game/core/update/UpdateHandle.h"
#include "game/visuals/fade/IToiletFadable.h"

namespace fernwick {

class DistanceCheckAgent;
class DistanceCheckSystem;
class PersistentUpdateService;

/// Marks a thing that takes on the restroom's haze while it is in there, such as a roll or a plunger, and keeps the
/// list of the areas that it is in or left a moment ago.
class ToiletFadable final : public Component, public IToiletFadable {
public:
    static void Describe(Schema<ToiletFadable>& schema);

    /// Seconds for which an area that it left is still listed.
    static constexpr float visitClearDelay = 0.2f;

    std::span<const Ref<Renderer>> Renderers() const override { return _renderers; }
    std::span<const VisitArea> VisitedAreas() const override { return _visitedAreas; }

private:
    void Inject(Container& services) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnInArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnLeaveArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void Visit(DistanceCheckArea& area, bool inside);
    void UpdateStep(float deltaTime);

    static constexpr size_t MostAreasAtOnce = 16;

    std::vector<Ref<Renderer>> _renderers;

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<PersistentUpdateService> _persistentUpdateService;
    Ref<DistanceCheckAgent> _agent;
    std::vector<VisitArea> _visitedAreas;
    UpdateHandle _updateHandle{this};
};

}  // namespace fernwick
