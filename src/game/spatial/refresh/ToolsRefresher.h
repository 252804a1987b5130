#pragma once

#include "game/spatial/distance/DistanceCheckAgent.h"
#include "game/spatial/refresh/IRefreshable.h"

namespace fernwick {

/// Puts broken and used-up things right, a room at a time: a while after the room's last request, and only when the
/// player is elsewhere with their back to it.
class ToolsRefresher final : public Component {
public:
    static void Describe(Schema<ToolsRefresher>& schema);

    /// At once, whoever is watching. The room's timer runs on.
    static void ForceRefresh(IRefreshable& refreshable);

private:
    struct RefreshToolByArea {
        AreaZoneType areaZoneType;
        Ref<DistanceCheckArea> Area;  ///< Its position stands for the zone.
        float RefreshInterval = 0;    ///< The refresher's, as it was when the room was first met.
        std::vector<Ref<IRefreshable>> Refreshables;
        float CurrentRefreshTime = 0;
        bool isInRefreshProcess = false;

        /// Starts the room's wait again.
        void UpdateRefreshTimer() {
            isInRefreshProcess = true;
            CurrentRefreshTime = RefreshInterval;
        }
        void Refresh();
    };

    void Inject(Container& services) override;
    void OnEnable() override;
    void Start() override { _playerAgent = DistanceCheckAgent::OfPlayer(); }
    void Update() override;
    void OnDisable() override;

    void OnAgentInArea(DistanceCheckAgent& agent, DistanceCheckArea& area);
    void OnRefreshableRegistered(IRefreshable& refreshable);
    RefreshToolByArea* RecordOf(const IRefreshable& refreshable);
    bool IsOutOfSight(const RefreshToolByArea& record) const;

    float _refreshInterval = 100;  ///< Seconds.

    Ref<DistanceCheckSystem> _distanceCheckSystem;
    Ref<DistanceCheckAgent> _playerAgent;
    std::vector<RefreshToolByArea> _refreshTools;
};

}  // namespace fernwick
