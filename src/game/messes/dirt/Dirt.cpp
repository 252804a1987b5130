/*
 * Ties a stain to its paintable: strokes, clearing and the end of the fill come in as events, and
 * go out again both as the general work events and as the stain's own. Clearing sets the state and
 * tells the listeners, but the renderers go off only when the fill completes. A reset undoes all
 * of this so that the stain can be used again.
 */
#include "game/messes/dirt/Dirt.h"

#include "game/painting/agent/AgentCleanable.h"
#include "game/painting/progress/PaintableProgressDetector.h"

namespace fernwick {

namespace {
const PropertyId TextureIndexId("_TextureIndex");
}  // namespace

void Dirt::Describe(Schema<Dirt>& schema) {
    schema.Field("dirtType", &Dirt::_dirtType)
        .Field("mainDirtColor", &Dirt::_mainDirtColor)
        .Field("textureIndex", &Dirt::_textureIndex)
        .Field("hintOffset", &Dirt::_hintOffset)
        .Field("incomeType", &Dirt::_incomeType)
        .Required("progressDetector", &Dirt::_progressDetector)
        .Required("paintable", &Dirt::_paintable)
        .Field("cleanSound", &Dirt::_cleanSound);
}

void Dirt::Awake() {
    // Read before anything can initialize or reset the stain, as OnInitialize puts this scale
    // back.
    _authoredScale = Owner().LocalScale();
    _paintable->CreateComparer();
    _paintable->Properties().SetInt(TextureIndexId, _textureIndex);
    // Comes after the texture index is set, so that the block carries it.
    _paintable->UpdatePropertyBlock();
}

void Dirt::OnEnable() {
    ListenWhileEnabled(_paintable, &InstancedWorldspacePaintable::OnStartDraw, &Dirt::OnStrokeStarted);
    ListenWhileEnabled(_paintable, &InstancedWorldspacePaintable::OnStopDraw, &Dirt::OnStrokeStopped);
    ListenWhileEnabled(_paintable, &InstancedWorldspacePaintable::OnCleared, &Dirt::OnCleared);
    ListenWhileEnabled(_paintable, &InstancedWorldspacePaintable::OnFillCompleted, &Dirt::OnFillCompleted);
}

void Dirt::SetRenderersEnabled(bool enabled) {
    for (Renderer* renderer : _paintable->GetPaintableRenderers()) renderer->SetEnabled(enabled);
}

void Dirt::OnInitialize() {
    Owner().SetLocalScale(_authoredScale);
    _progressDetector->ResetProgress();
}

void Dirt::OnReset() {
    // The last cleaning may have left them off.
    SetRenderersEnabled(true);
    _paintable->ResetTexture();
    _progressDetector->ResetProgress();
    _wasPainted = false;
    _isCleared = false;
    // A stain that needed agent needs it again when it comes back.
    if (const Ref<AgentCleanable> agent = GetComponent<AgentCleanable>()) agent->ResetState();
}

void Dirt::OnStrokeStarted() {
    _wasPainted = true;
    OnWorkStarted(*this);
    OnStartDraw(*this);
}

void Dirt::OnStrokeStopped() {
    OnWorkStopped(*this);
    OnStopDraw(*this);
}

void Dirt::OnCleared() {
    // Set before the events go out, so that listeners already find the stain cleared.
    _isCleared = true;
    if (_cleanSound) _audio->PlaySound(_cleanSound, Owner().Position());
    // For the areas that hold the stain, the idle time starts again from the moment of cleaning.
    OnWorkStopped(*this);
    OnClear(*this);
    OnCompleteHint();
}

void Dirt::OnFillCompleted() {
    // If the stain was reset before the fill completed, it is no longer cleared and stays visible.
    if (_isCleared) SetRenderersEnabled(false);
}

}  // namespace fernwick
