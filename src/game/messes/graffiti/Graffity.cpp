/*
 * Carries one graffito from its look to its payout. OnInitialize takes a material and a random
 * palette from the GraffityLogic above it, strokes on the paintable raise the work and draw
 * events, and the detector's completion sets _fullyPainted and raises OnPainted. Texture layer and
 * dissolve values are written to the paintable's own properties rather than the shared material,
 * so graffiti with one material can still look different.
 */
#include "game/messes/graffiti/Graffity.h"

#include "game/messes/graffiti/GraffityLogic.h"
#include "game/painting/progress/PaintableProgressDetector.h"

namespace fernwick {

namespace {
const PropertyId TextureIndexId("_TextureIndex");
const PropertyId DissolveOptionId("_DissolveOption");
const PropertyId ClipProgressId("_ClipProgress");
}  // namespace

void GraffityPallete::Describe(Schema<GraffityPallete>& schema) {
    schema.Required("graffityType", &GraffityPallete::graffityType)
        .Field("graffityTexture", &GraffityPallete::graffityTexture)
        .Required("compareTexture", &GraffityPallete::compareTexture)
        .Field("graffityTextureIndex", &GraffityPallete::graffityTextureIndex);
}

void Graffity::Describe(Schema<Graffity>& schema) {
    schema.Field("graffityType", &Graffity::_graffityType)
        .Required("renderer", &Graffity::_renderer)
        .Required("paintable", &Graffity::_paintable)
        .Field("hintOffset", &Graffity::_hintOffset)
        .Field("cleanParticle", &Graffity::_cleanParticle)
        .Required("progressDetector", &Graffity::_progressDetector);
}

void Graffity::Awake() { _paintable->CreateComparer(); }

void Graffity::OnEnable() {
    ListenWhileEnabled(_paintable, &InstancedWorldspacePaintable::OnStartDraw, &Graffity::OnStrokeStarted);
    ListenWhileEnabled(_paintable, &InstancedWorldspacePaintable::OnStopDraw, &Graffity::OnStrokeStopped);
    ListenWhileEnabled(_progressDetector, &PaintableProgressDetector::PaintingCompleted,
                       &Graffity::OnPaintingCompleted);
}

// The area material goes on before Initialize, which keeps the renderer's shared material in
// _material and would otherwise hold the old one. With no GraffityLogic above it, the graffito
// stays as it was set up.
void Graffity::OnInitialize() {
    const Ref<GraffityLogic> logic = GetComponentInParent<GraffityLogic>(Inactive::Include);
    if (!logic) return;
    logic->ApplyAreaMaterial(*this);
    if (const GraffityPallete* pallete = logic->GetRandomPallete()) Initialize(*pallete);
}

void Graffity::Initialize(const GraffityPallete& pallete) {
    _isInitialized = true;
    _material = _renderer->SharedMaterial();
    _paintable->Properties().SetInt(TextureIndexId, pallete.graffityTextureIndex);
    _paintable->UpdatePropertyBlock();
    _paintable->SetCompareTexture(pallete.compareTexture);
    // Made again although Awake made one, because that one came before this palette's mask was
    // set.
    _paintable->CreateComparer();
    _graffityType = pallete.graffityType;
    _wasPainted = false;
    _isReseted = false;
}

void Graffity::ResetState() {
    _paintable->ResetTexture();
    _progressDetector->ResetProgress();
    _isInitialized = false;
    _wasPainted = false;
    // Cleared here and not in Initialize: while it stays true, OnPaintingCompleted returns early
    // and the next covering raises no OnPainted.
    _fullyPainted = false;
    _isReseted = true;
}

void Graffity::ChangeDissolveOption(bool state) {
    _paintable->Properties().SetFloat(DissolveOptionId, state ? 1 : 0);
    _paintable->UpdatePropertyBlock();
}

void Graffity::UpdateDissolveProgress(float dissolvePercentage) {
    _paintable->Properties().SetFloat(ClipProgressId, dissolvePercentage);
    _paintable->UpdatePropertyBlock();
}

void Graffity::OnStrokeStarted() {
    _wasPainted = true;
    OnWorkStarted(*this);
    OnBeginDraw();
}

void Graffity::OnStrokeStopped() {
    OnWorkStopped(*this);
    OnEndDraw();
}

void Graffity::OnPaintingCompleted() {
    // The detector may report one covering more than once; it is paid for once.
    if (_fullyPainted) return;
    // Set before the events go out, so that a listener asking IsCleared already gets true, and a
    // second report arriving from inside one is ignored.
    _fullyPainted = true;
    OnPainted();
    OnCompleteHint();
    if (_cleanParticle) _cleanParticle->Play();
}

}  // namespace fernwick
