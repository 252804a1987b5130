/*
 * Collects a surface's materials once and decides when its paint is measured against the mask. The
 * end of a stroke marks the comparer outdated, and StepComparer then runs it on each call until it
 * no longer reports itself so.
 */
#include "game/painting/surfaces/WorldspacePaintable.h"

namespace fernwick {

void WorldspacePaintable::Describe(Schema<WorldspacePaintable>& schema) {
    schema.Extends<BaseRendererPaintable>()
        .Field("compareTexture", &WorldspacePaintable::_compareTexture)
        .Field("channelToCompareTarget", &WorldspacePaintable::_channelToCompareTarget)
        .Field("channelToCompareCurrent", &WorldspacePaintable::_channelToCompareCurrent)
        .Field("category", &WorldspacePaintable::_category)
        .Field("continuousTracker", &WorldspacePaintable::_continuousTracker)
        .Field("initializeMaterialsOnStart", &WorldspacePaintable::_initializeMaterialsOnStart);
}

void WorldspacePaintable::Awake() {
    if (_initializeMaterialsOnStart) InitializeMaterials();
    BaseRendererPaintable::Awake();
}

void WorldspacePaintable::InitializeMaterials() {
    // The flag is set before CollectMaterials runs, so a call made from inside it returns at once.
    if (!std::exchange(_isInitializedMaterials, true)) CollectMaterials();
}

void WorldspacePaintable::OnEndDraw(Painter&) {
    // Marked before OnStopDraw is raised, so its listeners still read the Progress of the last
    // measuring.
    Remeasure();
    _isDrawing = false;
    OnStopDraw();
}

void WorldspacePaintable::Remeasure() {
    if (_textureComparer && TakesPaint()) _textureComparer->MarkOutdated();
}

void WorldspacePaintable::StepComparer() {
    if (!_textureComparer || !TakesPaint()) return;
    if ((_continuousTracker && _isDrawing) || _textureComparer->IsOutdated()) _textureComparer->Update();
}

}  // namespace fernwick
