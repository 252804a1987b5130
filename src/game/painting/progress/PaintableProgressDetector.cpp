/*
 * Turns the similarity that the paintable measures into a progress, and reports completion once
 * that reaches the threshold. An update, registered at the start and again when drawing begins,
 * polls the paintable; a fill result from the texture manager can complete it too. `Complete`
 * raises the event before it snaps or clears anything, so a listener may call `ResetProgress` and
 * keep the surface as it is.
 */
#include "game/painting/progress/PaintableProgressDetector.h"

#include "engine/ui/Text.h"
#include "game/core/update/PersistentUpdateService.h"
#include "game/painting/layers/InstancedPainterTextureManager.h"

namespace fernwick {

void PaintableProgressDetector::Describe(Schema<PaintableProgressDetector>& schema) {
    schema.Field("progressThreshold", &PaintableProgressDetector::_progressThreshold)
        .Field("invertCheck", &PaintableProgressDetector::_invertCheck)
        .Field("paintAllOnComplete", &PaintableProgressDetector::_paintAllOnComplete)
        .Field("clearOnComplete", &PaintableProgressDetector::_clearOnComplete)
        .Field("progresTMP", &PaintableProgressDetector::_progresTMP);
}

void PaintableProgressDetector::Inject(Container& services) { services.Fill(_textures, _updates); }

void PaintableProgressDetector::Awake() {
    _paintable = GetComponent<InstancedWorldspacePaintable>();
    _updateHandle.AddHandleActivity(this, HandleActivityMode::OverridePriority);
}

void PaintableProgressDetector::OnEnable() {
    // Clearing counts as completion, so the `ClearTexture` call in `Complete` comes back through
    // here as a second report.
    ListenWhileEnabled(_paintable, &InstancedWorldspacePaintable::OnCleared, &PaintableProgressDetector::PaintAll);
    ListenWhileEnabled(_paintable, &InstancedWorldspacePaintable::OnStartDraw,
                       &PaintableProgressDetector::OnActivateObject);
    ListenWhileEnabled(_textures, &InstancedPainterTextureManager::OnResultFillOfRequestRegion,
                       &PaintableProgressDetector::OnEvictedFilled);
}

void PaintableProgressDetector::OnActivateObject() {
    // `Start` and every `OnStartDraw` lead here, so a repeated registration has to be turned away.
    if (_updateHandle.IsRegistered(PersistentUpdateType::Regular)) return;
    _updates->RegisterUpdate(PersistentUpdateType::Regular, {this, &PaintableProgressDetector::UpdateStep},
                             _updateHandle, false);
}

void PaintableProgressDetector::OnDeactivateObject() {
    if (!IsActive()) _updates->RemoveUpdate(PersistentUpdateType::Regular, _updateHandle);
}

void PaintableProgressDetector::PaintAll() {
    _progress = 1;
    _isPainted = true;
    PaintingCompleted(*this);
}

void PaintableProgressDetector::ResetProgress() {
    _isPainted = false;
    _progress = 0;
}

void PaintableProgressDetector::UpdateStep(float) {
    // Nothing measured yet reads as 0, which an inverted check must not take for done.
    const float similarity = _paintable->Progress();
    // Inverted, a similarity of 0.25 gives 0.75.
    _progress = similarity > 0 ? (_invertCheck ? 1 - similarity : similarity) : 0;

    if (_progress >= _progressThreshold) {
        // Reports on the crossing only; `_isPainted` then holds back further reports while the
        // progress stays up.
        if (!_isPainted) Complete(_paintAllOnComplete);
    } else if (!_paintable->IsCleared()) {
        // Falling below the threshold arms the report again. A cleared paintable keeps its done
        // state, however low it measures.
        _isPainted = false;
    }
    if (_progresTMP) _progresTMP->SetText(fmt::format("{}", _progress));
}

void PaintableProgressDetector::OnEvictedFilled(InstancedWorldspacePaintable& paintable, bool painted) {
    // The manager is shared and its event names the paintable, so results for other surfaces are
    // dropped.
    if (_paintable != &paintable || !painted) return;
    Log::Info("INVOKED BY REQUEST RESULT");
    // False asks for no snap, though `clearOnComplete` can still bring one about.
    Complete(false);
}

void PaintableProgressDetector::Complete(bool snap) {
    _isPainted = true;
    PaintingCompleted(*this);
    if (!_isPainted) return;  // A listener has reset the mess for its next use.

    const bool clear = _clearOnComplete && !_paintable->IsCleared();
    // A clear is preceded by a snap even when `snap` is false, so that the layer is freed on that
    // path as well.
    if (snap || clear) SnapAndFreeLayer();
    if (clear) _paintable->ClearTexture();
}

void PaintableProgressDetector::SnapAndFreeLayer() {
    // The region is freed from the fill's callback, not straight after the call. The callback
    // holds its own reference to the manager and so does not need this detector.
    _paintable->FillToClosestState([textures = _textures](InstancedWorldspacePaintable& paintable, bool) {
        Log::Info("{} is free region", paintable.Owner().Name());
        textures->FreeRegion(paintable.RenderTextureArrayIndex());
    });
}

}  // namespace fernwick
