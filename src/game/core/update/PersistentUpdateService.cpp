/*
 * Keeps one list of callbacks for each update type and runs each list at its own point of the
 * frame. Clients register through a handle, which remembers the service so that a later change of
 * its activity source reaches the lists. The lists do the scheduling; this class picks the list
 * and supplies the budget.
 */
#include "game/core/update/PersistentUpdateService.h"

#include "engine/scene/FrameLoop.h"

namespace fernwick {

void PersistentUpdateService::Describe(Schema<PersistentUpdateService>& schema) {
    using Self = PersistentUpdateService;
    // After the physics queries and the distance checks, whose results the callbacks read.
    schema.ExecutionOrder(-998)
        .Field("maxRegularUpdateCount", &Self::_maxRegularUpdateCount)
        .Field("maxFixedUpdateCount", &Self::_maxFixedUpdateCount)
        .Field("maxLateUpdateCount", &Self::_maxLateUpdateCount)
        .Field("maxBeforeRenderUpdateCount", &Self::_maxBeforeRenderUpdateCount)
        .Field("lowPriorityRegularFrameBudget", &Self::_lowPriorityRegularFrameBudget)
        .Field("lowPriorityFixedFrameBudget", &Self::_lowPriorityFixedFrameBudget)
        .Field("lowPriorityLateFrameBudget", &Self::_lowPriorityLateFrameBudget)
        .Field("lowPriorityBeforeRenderFrameBudget", &Self::_lowPriorityBeforeRenderFrameBudget);
}

// The lists are sized before anything wakes, as some clients wake even earlier than this does.
void PersistentUpdateService::Inject(Container&) {
    // These are hard limits: a list logs an error and drops a registration beyond its capacity.
    // The room is reserved at once so that callbacks do not move in memory when one of them
    // registers another.
    ListOf(PersistentUpdateType::Regular).Reserve(_maxRegularUpdateCount);
    ListOf(PersistentUpdateType::Fixed).Reserve(_maxFixedUpdateCount);
    ListOf(PersistentUpdateType::Late).Reserve(_maxLateUpdateCount);
    ListOf(PersistentUpdateType::BeforeRender).Reserve(_maxBeforeRenderUpdateCount);
}

void PersistentUpdateService::Awake() {
    FrameLoop::Insert(Phase::BeginRender, "PersistentUpdateService", this, &PersistentUpdateService::BeforeRender);
    FrameLoop::Insert(Phase::EndRender, "PersistentUpdateService", this, [this] { OnEndOfFrame(); });
}

void PersistentUpdateService::RegisterUpdate(PersistentUpdateType type, Delegate<float> callback, UpdateHandle& handle,
                                             bool highPriority) {
    // Set before the list is asked, and kept even if it refuses the callback or already has one
    // for this handle.
    handle._service = this;
    ListOf(type).Register(std::move(callback), handle, highPriority);
}

void PersistentUpdateService::SourceChanged(UpdateHandle& handle) {
    // A handle may be registered for several types at once; a list that does not hold it does
    // nothing.
    for (UpdateList& list : _lists) list.TakeSource(handle);
}

void PersistentUpdateService::RemoveUpdate(PersistentUpdateType type, UpdateHandle& handle) {
    // Only this type's callback goes. The handle keeps its service, as its other types may still
    // be registered.
    ListOf(type).Remove(handle);
}

void PersistentUpdateService::Tick(PersistentUpdateType type, float budgetMilliseconds) {
    // The lists measure in seconds, so 16 becomes 0.016. The budget is checked before a
    // low-priority call, not during it: with calls of 10 ms each, two run and take 20 ms.
    ListOf(type).Tick(budgetMilliseconds / 1000);
}

}  // namespace fernwick
