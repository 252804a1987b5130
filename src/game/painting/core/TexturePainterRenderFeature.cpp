/*
 * Keeps the map of who paints what, which the pass reads by reference when it records. Adding an
 * instance switches the pass on, and removing the last switches it off. Map entries go round
 * between the map and a spare list, so both ways out of the map must leave the pass's state right.
 */
#include "game/painting/core/TexturePainterRenderFeature.h"

#include "engine/render/pipeline/Rendering.h"
#include "game/painting/core/BasePaintable.h"
#include "game/painting/core/Painter.h"

namespace fernwick {

// Drops all painting without telling any painter or paintable; the list of warmed brushes stays.
void TexturePainterRenderFeature::ClearAll() {
    Instance()._paintingInstances.clear();
    Instance()._spareEntries.clear();
    Instance()._paintingPass.SetActive(false);
}

TexturePainterRenderFeature::TexturePainterRenderFeature() {
    _paintingPass.SetActive(false);
    Rendering::AddPass(_paintingPass);
}

bool TexturePainterRenderFeature::IsPainting(const Painter& painter, const BasePaintable& paintable) const {
    return _paintingInstances.contains({paintable.Id(), painter.Id()});
}

bool TexturePainterRenderFeature::AddPaintingInstance(PaintingInstance instance) {
    _paintingPass.SetActive(true);
    const PaintId id = instance.id;
    // A pair already present must not use up a spare: the insertion would fail and the entry would
    // be lost.
    if (_spareEntries.empty() || _paintingInstances.contains(id)) {
        return _paintingInstances.try_emplace(id, std::move(instance)).second;
    }
    PaintingInstances::node_type entry = std::move(_spareEntries.back());
    _spareEntries.pop_back();
    // The key may be changed only while the entry is outside the map.
    entry.key() = id;
    entry.mapped() = std::move(instance);
    _paintingInstances.insert(std::move(entry));
    return true;
}

void TexturePainterRenderFeature::RemovePaintingInstance(PaintId id) {
    if (PaintingInstances::node_type entry = _paintingInstances.extract(id)) {
        // Emptied so that a spare does not hold on to the material of ended painting.
        entry.mapped() = {};
        _spareEntries.push_back(std::move(entry));
    }
    _paintingPass.SetActive(!_paintingInstances.empty());
}

void TexturePainterRenderFeature::EndPaintingOf(int id) {
    // Listeners may begin and end other painting, so the map cannot be walked while they are told.
    std::vector<PaintingInstance> ending;
    for (const auto& [key, instance] : _paintingInstances) {
        if (key.PaintableId == id || key.PainterId == id) ending.push_back(instance);
    }
    for (const PaintingInstance& instance : ending) {
        // Removed here as well, since an instance whose painter or paintable is gone gets no
        // EndCurrentPainting. Otherwise that call removes it a second time, which finds nothing
        // and does no harm.
        RemovePaintingInstance(instance.id);
        if (instance.painter && instance.paintable) instance.painter->EndCurrentPainting(*instance.paintable);
    }
}

bool TexturePainterRenderFeature::FirstWarmUpOf(const Material& brush) {
    // Shader and keywords make the key, so clones of one brush that differ only in their values
    // count as one.
    const std::pair<const Shader*, KeywordMask> key{brush.GetShader().get(), brush.Variant()};
    if (std::ranges::find(_warmedBrushes, key) != _warmedBrushes.end()) return false;
    _warmedBrushes.push_back(key);
    return true;
}

void TexturePainterRenderFeature::Flush(const Painter& painter) {
    _flushCommands.Clear();
    _paintingPass.RecordPainter(_flushCommands, &painter);
    if (!_flushCommands.IsEmpty()) Rendering::Execute(_flushCommands);
}

}  // namespace fernwick
