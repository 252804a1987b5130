/*
 * Ties a brush's painting to the shared registry of instances, keyed by the paintable's id and
 * then its own. The registry changes first and the paintable and listeners hear of it afterwards,
 * on beginning and ending alike.
 */
#include "game/painting/core/Painter.h"

#include "game/painting/core/IDGenerator.h"
#include "game/painting/core/TexturePainterRenderFeature.h"

namespace fernwick {

void Painter::Awake() { _id = IDGenerator::GetNext(); }

void Painter::OnDisable() { TexturePainterRenderFeature::Instance().EndPaintingOf(_id); }

bool Painter::IsPainting(const BasePaintable& paintable) const {
    return TexturePainterRenderFeature::Instance().IsPainting(*this, paintable);
}

void Painter::BeginPainting(BasePaintable& paintableTarget, Asset<Material> paintMaterial) {
    PaintingInstance instance{{paintableTarget.Id(), _id}, this, paintableTarget, std::move(paintMaterial)};
    // A pair that is painting already keeps its first material, and nobody is told again.
    if (!TexturePainterRenderFeature::Instance().AddPaintingInstance(std::move(instance))) return;
    paintableTarget.OnBeginDraw(*this);
    OnBeginPainting();
}

void Painter::EndCurrentPainting(BasePaintable& paintableTarget) {
    TexturePainterRenderFeature::Instance().RemovePaintingInstance({paintableTarget.Id(), _id});
    paintableTarget.OnEndDraw(*this);
    OnEndPainting();
}

}  // namespace fernwick
