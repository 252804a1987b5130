/*
 * Shares out the layers of one texture array through two queues: free indices, and loans with the
 * oldest first. RequestRegion moves an index from the first to the second, evicting the oldest
 * loan when free ones run low; FreeRegion and EvictOldest move it back. After Awake each index
 * thus sits in exactly one queue.
 */
#include "game/painting/layers/InstancedPainterTextureManager.h"

#include "game/painting/surfaces/InstancedWorldspacePaintable.h"

namespace fernwick {

void InstancedPainterTextureManager::Describe(Schema<InstancedPainterTextureManager>& schema) {
    schema.Required("sharedRenderTexture", &InstancedPainterTextureManager::_sharedRenderTexture)
        .Field("instanceCount", &InstancedPainterTextureManager::_instanceCount)
        .Field("cachedCount", &InstancedPainterTextureManager::_cachedCount)
        .AfterRead(&InstancedPainterTextureManager::CheckSettings);
}

void InstancedPainterTextureManager::CheckSettings() {
    if (!_sharedRenderTexture || _sharedRenderTexture->LayerCount() < _instanceCount)
        throw std::invalid_argument("the shared texture needs instanceCount layers");
    if (_cachedCount < 1 || _cachedCount > _instanceCount)
        throw std::invalid_argument("cachedCount must be from 1 to instanceCount");
}

void InstancedPainterTextureManager::Awake() {
    for (int index = 0; index < _instanceCount; ++index) _availableIndices.push_back(index);
    // The storage of every layer comes with the first one cleared: made now, while the club loads, it is not made in
    // the middle of the first stroke of a tool.
    ClearLayer(0);
}

int InstancedPainterTextureManager::RequestRegion(InstancedWorldspacePaintable& paintable) {
    // With 32 layers and a cached count of 4, 29 requests pass without eviction; the 30th finds 3
    // free and takes one back. A count of at least 1 ensures that the front below exists.
    if (std::ssize(_availableIndices) < _cachedCount) EvictOldest();
    const int index = _availableIndices.front();
    _availableIndices.pop_front();
    ClearLayer(index);
    _usedPaintables.push_back({index, paintable});
    return index;
}

void InstancedPainterTextureManager::EvictOldest() {
    const UsedPaintablePair oldest = _usedPaintables.front();
    _usedPaintables.pop_front();
    // Goes to the back and is not cleared here, so its paint survives until the layer's turn to be
    // lent comes again.
    _availableIndices.push_back(oldest.index);
    if (!oldest.paintable) return;
    oldest.paintable->ResetPaintable();
    oldest.paintable->FillToClosestState([self = Ref(this)](InstancedWorldspacePaintable& paintable, bool painted) {
        if (self) self->OnReuestResultFilled(paintable, painted);
    });
}

void InstancedPainterTextureManager::FreeRegion(int regionIndex) {
    const auto used = std::ranges::find(_usedPaintables, regionIndex, &UsedPaintablePair::index);
    // An index returned twice would be queued twice and lent to two paintables.
    if (used == _usedPaintables.end()) return;
    if (used->paintable) used->paintable->ForgetLayer();
    _usedPaintables.erase(used);
    _availableIndices.push_back(regionIndex);
    ClearLayer(regionIndex);
}

void InstancedPainterTextureManager::ClearLayer(int index) { _sharedRenderTexture->Clear({0, 0, 0, 0}, index); }

}  // namespace fernwick
