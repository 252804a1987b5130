/*
 * Adds up the paint progress of a body's parts by category and announces when the total moves.
 * Tick does the work: it is registered with the update service while the module is enabled, and
 * rebuilds both maps from nothing on each call. StartPaintProgress and EndPaintProgress only
 * change which categories the next Tick counts, so a value read in between is still that of the
 * last one.
 */
#include "game/actors/paint/ActorPaintableContainerModule.h"

#include "engine/base/Lists.h"
#include "game/actors/culling/ActorCullingModule.h"
#include "game/actors/paint/ActorPaintable.h"
#include "game/core/update/PersistentUpdateService.h"

namespace fernwick {

void ActorPaintableContainerModule::Describe(Schema<ActorPaintableContainerModule>& schema) {
    schema.Extends<ActorModule>()
        .Field("paintables", &ActorPaintableContainerModule::_paintables)
        .Field("progressActionThresold", &ActorPaintableContainerModule::_progressActionThresold);
}

void ActorPaintableContainerModule::Inject(Container& services) {
    services.Fill(_persistentUpdateService);
    // Without culling it is always measured.
    _actorCullingModule = services.TryResolve<ActorCullingModule>();
}

void ActorPaintableContainerModule::Awake() {
    // Ties the handle to the culling module, which then has a say in whether Tick is called.
    if (_actorCullingModule) _updateHandle.AddHandleActivity(_actorCullingModule.As<IUpdateHandleActivity>());
}

void ActorPaintableContainerModule::OnEnable() {
    if (_persistentUpdateService) {
        _persistentUpdateService->RegisterUpdate(PersistentUpdateType::Regular,
                                                 {this, &ActorPaintableContainerModule::Tick}, _updateHandle, false);
    }
}

void ActorPaintableContainerModule::OnDisable() {
    if (_persistentUpdateService) _persistentUpdateService->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

bool ActorPaintableContainerModule::IsMeasured(ActorPaintableCategory category) const {
    return Contains(_startedCategories, category) && !Contains(_endedCategories, category);
}

void ActorPaintableContainerModule::Tick(float) {
    float previous = 0;
    // Last tick's total has to be taken before the maps are cleared.
    for (const auto& [category, progress] : _paintablesProgress) previous += progress;
    _paintablesProgress.clear();
    _paintablesCount.clear();
    float total = 0;
    for (const Ref<ActorPaintable>& paintable : _paintables) {
        if (!paintable) continue;
        const float progress = paintable->Progress();
        // Negative progress comes from a part that has no comparer yet.
        if (progress < 0 || !IsMeasured(paintable->Category())) continue;
        // A sum, not an average: two parts at 0.6 give their category 1.2.
        _paintablesProgress[paintable->Category()] += progress;
        ++_paintablesCount[paintable->Category()];
        total += progress;
    }
    // Only the overall total is compared. From 0.70 to 0.72 is announced, but one category rising
    // by as much as another falls is not.
    if (std::abs(total - previous) > _progressActionThresold) OnProgressChanged();
}

float ActorPaintableContainerModule::GetPaintableProgress(ActorPaintableCategory category) const {
    const auto found = _paintablesProgress.find(category);
    // A category that was not measured in the last tick reads as 0. Using find keeps the lookup
    // from adding an entry.
    return found == _paintablesProgress.end() ? 0.0f : found->second;
}

void ActorPaintableContainerModule::StartPaintProgress(ActorPaintableCategory category) {
    AddOnce(_startedCategories, category);
}

void ActorPaintableContainerModule::EndPaintProgress(ActorPaintableCategory category) {
    // The next Tick leaves the category out, and that drop in the total can itself raise
    // OnProgressChanged.
    std::erase(_startedCategories, category);
}

void ActorPaintableContainerModule::ResetPaintables() {
    for (const Ref<ActorPaintable>& paintable : _paintables) {
        // Raises no event here; the change shows once a later Tick reads the new progress.
        if (paintable) paintable->ResetTexture();
    }
}

}  // namespace fernwick
