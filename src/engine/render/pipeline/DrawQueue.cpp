#include "engine/render/pipeline/DrawQueue.h"

#include <algorithm>

#include "engine/render/gl/Device.h"
#include "engine/render/lighting/LightSelector.h"
#include "engine/render/material/Material.h"

namespace engine {

void DrawQueue::Begin(Vec3 eye) {
    _eye = eye;
    _entries.clear();
    _keys.clear();
    _instances.clear();
    _pieces.clear();
    _rendererEntries = 0;
    _next = 0;
}

void DrawQueue::BeginRenderer(const Bounds& bounds, int sortingOrder, uint32_t hiddenSubMeshes, std::string_view kind) {
    _hiddenSubMeshes = hiddenSubMeshes;
    _kind = kind;
    _bounds = bounds;
    _sortingOrder = sortingOrder;
    _rendererEntries = _entries.size();
}

void DrawQueue::Draw(const DrawCall& draw) {
    if (!draw.mesh || !draw.material) return;
    if (draw.subMesh >= 0 && draw.subMesh < 32 && _hiddenSubMeshes >> draw.subMesh & 1) return;
    Key key{.queue = draw.material->Queue(), .sortingOrder = _sortingOrder, .entry = static_cast<int>(_entries.size())};
    if (key.queue <= RenderQueue::LastOpaque) {
        // By the farthest corner, so that the room comes after the things in it.
        key.distance = Length(Abs(_bounds.center - _eye) + _bounds.extents);
        key.shell = std::ilogb(key.distance + 1);
        key.material = draw.material->InstanceId();
    } else {
        key.distance = -Distance(_bounds.center, _eye);
    }
    if (std::isnan(key.distance)) return;
    _keys.push_back(key);
    _entries.push_back(
        {draw, _bounds, _kind, _instances.size(), draw.instances.size(), _pieces.size(), draw.pieces.size()});
    _instances.insert(_instances.end(), draw.instances.begin(), draw.instances.end());
    _pieces.insert(_pieces.end(), draw.pieces.begin(), draw.pieces.end());
    _entries.back().call.pieces = {};
}

void DrawQueue::Sort() { std::sort(_keys.begin(), _keys.end()); }

void DrawQueue::Flush(int lastQueue, gl::Device& device, const LightSelector& lights) {
    DrawLighting lighting;
    while (_next < _keys.size() && _keys[_next].queue <= lastQueue) {
        Entry& entry = _entries[_keys[_next++].entry];
        if (entry.unseen) continue;
        entry.call.instances = TakeInstances(entry);
        entry.call.pieces = std::span(_pieces).subspan(entry.firstPiece, entry.pieceCount);
        if (entry.call.material->GetShader()->IsLit()) lights.Select(entry.bounds, lighting);
        device.SetDrawKind(entry.kind);
        device.Draw(entry.call, lighting);
    }
    device.SetDrawKind({});
}

bool DrawQueue::CanMerge(const Entry& first, const Entry& next) {
    const DrawCall& a = first.call;
    const DrawCall& b = next.call;
    return next.instanceCount > 0 && a.mesh == b.mesh && a.material == b.material && a.subMesh == b.subMesh &&
           a.properties == b.properties && a.deformed == b.deformed && a.transform == b.transform &&
           a.scissor == b.scissor && !a.range && !b.range && next.pieceCount == 0 && !a.material->GetShader()->IsLit();
}

std::span<const DrawInstance> DrawQueue::TakeInstances(const Entry& first) {
    if (first.instanceCount == 0) return {};
    const auto append = [this](const Entry& entry) {
        const auto instances = std::span(_instances).subspan(entry.firstInstance, entry.instanceCount);
        _merged.insert(_merged.end(), instances.begin(), instances.end());
    };
    _merged.clear();
    append(first);
    while (_next < _keys.size() && CanMerge(first, _entries[_keys[_next].entry]))
        append(_entries[_keys[_next++].entry]);
    return _merged;
}

}  // namespace engine
