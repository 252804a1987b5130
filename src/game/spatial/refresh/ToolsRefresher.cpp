/*
 * Groups refreshable objects by zone type and refreshes each group after a wait. An object joins a
 * record when its agent enters a game zone area, and its requests then restart that record's
 * timer. `Update` counts the timers down and refreshes a record once its time is up and the player
 * neither faces nor occupies the zone. Records outlive disabling; just the event subscriptions are
 * dropped and added again.
 */
#include "game/spatial/refresh/ToolsRefresher.h"

#include "game/spatial/distance/DistanceCheckSystem.h"

namespace fernwick {

void ToolsRefresher::Describe(Schema<ToolsRefresher>& schema) {
    schema.Field("refreshInterval", &ToolsRefresher::_refreshInterval);
}

void ToolsRefresher::Inject(Container& services) { services.Fill(_distanceCheckSystem); }

void ToolsRefresher::OnEnable() {
    ListenWhileEnabled(_distanceCheckSystem, &DistanceCheckSystem::OnAgentInArea, &ToolsRefresher::OnAgentInArea);
    // Empty the first time; on later enables this restores what `OnDisable` removed.
    for (const RefreshToolByArea& record : _refreshTools) {
        for (IRefreshable* refreshable : record.Refreshables) {
            if (refreshable) refreshable->OnRegisterToRefresh.Add(this, &ToolsRefresher::OnRefreshableRegistered);
        }
    }
}

void ToolsRefresher::OnDisable() {
    for (const RefreshToolByArea& record : _refreshTools) {
        for (IRefreshable* refreshable : record.Refreshables) {
            if (refreshable) refreshable->OnRegisterToRefresh.RemoveAll(this);
        }
    }
}

void ToolsRefresher::OnAgentInArea(DistanceCheckAgent& agent, DistanceCheckArea& area) {
    if (area.Function() != AreaFunction::GameZoneArea) return;
    const Ref<IRefreshable> refreshable = agent.GetComponent<IRefreshable>();
    // An object already in a record stays with its first room, and is not subscribed twice.
    if (!refreshable || RecordOf(*refreshable)) return;

    auto record = std::ranges::find(_refreshTools, area.ZoneType(), &RefreshToolByArea::areaZoneType);
    // Inserting may move the records in memory, so a pointer from `RecordOf` must not be kept
    // across it.
    if (record == _refreshTools.end()) record = _refreshTools.insert(record, {area.ZoneType(), area, _refreshInterval});
    record->Refreshables.push_back(refreshable);
    refreshable->OnRegisterToRefresh.Add(this, &ToolsRefresher::OnRefreshableRegistered);
}

void ToolsRefresher::OnRefreshableRegistered(IRefreshable& refreshable) {
    // Not checked for null: an object is put in a record before its event is subscribed to, and
    // records are not removed.
    RefreshToolByArea& record = *RecordOf(refreshable);
    // One request delays the whole room: with an interval of 100, requests at 0 and 40 seconds put
    // the refresh at 140 at the earliest.
    record.UpdateRefreshTimer();
    refreshable.SetIsWaitingForRefresh(true);
}

ToolsRefresher::RefreshToolByArea* ToolsRefresher::RecordOf(const IRefreshable& refreshable) {
    const Ref<const IRefreshable> wanted = refreshable;
    for (RefreshToolByArea& record : _refreshTools) {
        if (std::ranges::count(record.Refreshables, wanted.Handle(), &Ref<IRefreshable>::Handle) > 0) return &record;
    }
    return nullptr;
}

void ToolsRefresher::Update() {
    for (RefreshToolByArea& record : _refreshTools) {
        if (!record.isInRefreshProcess) continue;
        // Runs on below zero while the player is near or looking, so the refresh comes in the
        // first frame that they are not.
        record.CurrentRefreshTime -= Time::DeltaTime();
        if (record.CurrentRefreshTime <= 0 && IsOutOfSight(record)) record.Refresh();
    }
}

bool ToolsRefresher::IsOutOfSight(const RefreshToolByArea& record) const {
    const SceneObject& eye = _playerAgent->Owner();
    // Below zero means behind the eye: looking along +Z from the origin, a zone at z = -5
    // qualifies, while one exactly to the side gives 0 and does not.
    return Dot(eye.Forward(), Direction(eye.Position(), record.Area->Owner().Position())) < 0 &&
           !_playerAgent->IsInArea(record.areaZoneType);
}

void ToolsRefresher::RefreshToolByArea::Refresh() {
    // Cleared before the loop, so a request raised during it can start the timer again.
    isInRefreshProcess = false;
    for (IRefreshable* refreshable : Refreshables) {
        // Anything already put right by `ForceRefresh` is no longer waiting and is passed over.
        if (refreshable && refreshable->IsWaitingForRefresh()) ForceRefresh(*refreshable);
    }
}

void ToolsRefresher::ForceRefresh(IRefreshable& refreshable) {
    refreshable.Refresh();
    // Listeners follow the object itself, so they find it already refreshed. The cast throws
    // `std::bad_cast` for an `IRefreshable` that is not a `Component`.
    for (IRefreshListener* listener :
         dynamic_cast<Component&>(refreshable).GetComponentsInChildren<IRefreshListener>()) {
        listener->Refresh();
    }
    refreshable.SetIsWaitingForRefresh(false);
}

}  // namespace fernwick
