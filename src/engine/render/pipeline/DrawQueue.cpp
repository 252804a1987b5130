#include "engine/render/pipeline/DrawQueue.h"

#include <algorithm>
#include <array>
#include <cstring>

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
    _joinedUsed = 0;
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
        if (entry.unseen || entry.drawn) continue;
        Bounds bounds = entry.bounds;
        entry.call.instances =
            entry.instanceCount > 0 ? TakeInstances(entry) : TakeCopies(entry, device, lights, bounds);
        if (!entry.call.instances.empty() && entry.instanceCount == 0) entry.call.transform = Mat4(1);
        if (entry.call.instances.empty()) JoinObjects(entry, bounds);
        entry.call.pieces = std::span(_pieces).subspan(entry.firstPiece, entry.pieceCount);
        if (entry.call.material->GetShader()->IsLit()) lights.Select(bounds, lighting);
        device.SetDrawKind(entry.kind);
        device.Draw(entry.call, lighting);
    }
    device.SetDrawKind({});
}

bool DrawQueue::CullsBackFaces(const DrawCall& call) {
    return call.material && call.material->State().cull == CullMode::Back;
}

bool DrawQueue::CanMerge(const Entry& first, const Entry& next) {
    const DrawCall& a = first.call;
    const DrawCall& b = next.call;
    return next.instanceCount > 0 && a.mesh == b.mesh && a.material == b.material && a.subMesh == b.subMesh &&
           a.properties == b.properties && a.deformed == b.deformed && a.transform == b.transform &&
           a.scissor == b.scissor && !a.range && !b.range && next.pieceCount == 0 && !a.material->GetShader()->IsLit();
}

namespace {

/// Draws looked over for copies of a mesh past the first.
constexpr size_t CopiesLookAhead = 64;
/// Metres within which two surfaces might come out at the same depth far off, where which is drawn first would show.
constexpr float DepthTieMargin = 0.01f;

/// Whether the draw shows at each sample where it is nearest and nowhere else, whatever comes before or after it.
bool DepthDecides(const Material& material) {
    const RenderState& state = material.State();
    return state.depthWrite &&
           (state.depthTest == CompareFunction::Less || state.depthTest == CompareFunction::LessEqual) &&
           !state.Blends() && state.colorMask == 15 && state.stencilTest == CompareFunction::Disabled &&
           !state.alphaToCoverage && state.depthOffset == 0;
}

}  // namespace

// Only lit shaders, as some unlit ones read more of an instance than its matrix and colour; not one lit pixel by
// pixel, which a copy would not be; and not one turned inside out, whose triangles a copy would show from behind.
bool DrawQueue::MayGoAsCopies(const DrawCall& call, gl::Device& device) {
    const Shader& shader = *call.material->GetShader();
    return call.instances.empty() && !call.range && !call.deformed && !call.gpuSkinning &&
           call.material->Queue() <= RenderQueue::LastOpaque && shader.IsLit() && shader.Keyword("INSTANCED") != 0 &&
           glm::determinant(Mat3(call.transform)) > 0 && !device.LightsPerPixel(call) && DepthDecides(*call.material);
}

bool DrawQueue::MayCopy(const Entry& entry, gl::Device& device) {
    return !entry.unseen && entry.instanceCount == 0 && entry.pieceCount == 0 && MayGoAsCopies(entry.call, device);
}

// The copies are drawn where the first is in the order. A later one is brought forward past the draws between only
// where none of them could meet it at the same depth, their boxes apart, and each tests and writes depth and covers
// what it draws, so that whichever is nearer shows in any order; the lights that reach one copy are those that it had
// alone, and those that reach only the others add nothing to it.
std::span<const DrawInstance> DrawQueue::TakeCopies(Entry& first, gl::Device& device, const LightSelector& lights,
                                                    Bounds& bounds) {
    if (!MayCopy(first, device)) return {};
    const DrawCall& a = first.call;
    const Key& place = _keys[_next - 1];
    _copies.assign(1, &first);
    _passed.clear();
    for (size_t next = _next; next < _keys.size() && next < _next + CopiesLookAhead; ++next) {
        const Key& key = _keys[next];
        Entry& entry = _entries[key.entry];
        if (key.queue != place.queue || key.sortingOrder != place.sortingOrder) break;
        if (entry.unseen || entry.drawn) continue;
        const DrawCall& b = entry.call;
        const bool copy = a.mesh == b.mesh && a.material == b.material && a.subMesh == b.subMesh &&
                          a.properties == b.properties && a.scissor == b.scissor && MayCopy(entry, device);
        const Bounds near = entry.bounds.Padded(DepthTieMargin);
        const bool apart =
            std::ranges::none_of(_passed, [&](const Entry* other) { return other->bounds.Intersects(near); });
        if (copy && apart) {
            Bounds whole = bounds;
            whole.Encapsulate(entry.bounds);
            const auto litAlike = [&](const Entry* other) { return lights.LitAlike(whole, other->bounds); };
            if (litAlike(&entry) && std::ranges::all_of(_copies, litAlike)) {
                bounds = whole;
                _copies.push_back(&entry);
                entry.drawn = true;
                continue;
            }
        }
        if (!DepthDecides(*b.material)) break;
        _passed.push_back(&entry);
    }
    if (_copies.size() < 2) {
        for (Entry* copy : _copies) copy->drawn = false;
        return {};
    }
    _merged.clear();
    for (const Entry* copy : _copies) _merged.push_back({copy->call.transform, Color::White, Vec4()});
    return _merged;
}

namespace {

/// Vertices of one joined draw, so that its indices fit in 16 bits.
constexpr int MostJoinedVertices = 65535;

bool SameValues(const PropertyBlock* a, const PropertyBlock* b) {
    if (a == b) return true;
    const auto values = [](const PropertyBlock* block) {
        return block ? block->Values() : std::span<const PropertyBlock::Value>();
    };
    return std::ranges::equal(values(a), values(b), [](const auto& x, const auto& y) {
        return x.id == y.id && x.vector == y.vector && x.texture == y.texture && x.array == y.array;
    });
}

SubMesh RangeOf(const DrawCall& call) {
    const Mesh& mesh = *call.mesh;
    SubMesh range{0, mesh.IndexCount()};
    if (call.range) {
        range = *call.range;
    } else if (call.subMesh != DrawCall::AllSubMeshes) {
        range = call.subMesh < mesh.SubMeshCount() ? mesh.SubMeshes()[call.subMesh] : SubMesh{};
    }
    range.indexCount = Max(Min(range.indexCount, mesh.IndexCount() - range.firstIndex), 0);
    return range;
}

}  // namespace

// Only vertices that hold nothing but a place to move: a normal or a tangent would have to be turned as well. Not one
// turned inside out, whose triangles would face the other way once laid out, nor one lit, which the lights of the
// whole box would light otherwise.
bool DrawQueue::MayJoin(const Entry& entry) {
    const DrawCall& call = entry.call;
    const Shader& shader = *call.material->GetShader();
    const VertexLayout& layout = call.mesh->Layout();
    const VertexAttributeDescriptor* position = layout.Find(VertexAttribute::Position);
    return shader.JoinsObjects() && !shader.IsLit() && !entry.unseen && entry.instanceCount == 0 &&
           entry.pieceCount == 0 && !call.deformed && !call.gpuSkinning && position &&
           position->format == VertexFormat::Float32 && position->dimension == 3 && position->stream == 0 &&
           layout.Stride(1) == 0 && layout.Stride(2) == 0 && !layout.Has(VertexAttribute::Normal) &&
           !layout.Has(VertexAttribute::Tangent) && glm::determinant(Mat3(call.transform)) > 0;
}

// Whatever comes between two draws in the order keeps its place, so only those right after each other are joined,
// and drawn in the order that they came in: as they would have been drawn one after the other.
void DrawQueue::JoinObjects(Entry& first, Bounds& bounds) {
    if (!MayJoin(first)) return;
    const DrawCall& a = first.call;
    const Key& place = _keys[_next - 1];
    _joining.assign(1, &first);
    int vertices = a.mesh->VertexCount();
    for (size_t next = _next; next < _keys.size(); ++next) {
        const Key& key = _keys[next];
        if (key.queue != place.queue || key.sortingOrder != place.sortingOrder) break;
        Entry& entry = _entries[key.entry];
        if (entry.unseen || entry.drawn) continue;
        const DrawCall& b = entry.call;
        if (b.material != a.material || b.scissor != a.scissor || !SameValues(a.properties, b.properties) ||
            !MayJoin(entry) || b.mesh->Layout() != a.mesh->Layout() ||
            vertices + b.mesh->VertexCount() > MostJoinedVertices) {
            break;
        }
        vertices += b.mesh->VertexCount();
        _joining.push_back(&entry);
    }
    if (_joining.size() < 2) return;

    if (_joinedUsed == _joined.size()) _joined.push_back(std::make_unique<Mesh>(MeshData{}, "joined"));
    Mesh& joined = *_joined[_joinedUsed++];
    MeshData& data = joined.Edit();
    const VertexLayout& layout = a.mesh->Layout();
    const int stride = layout.Stride();
    const int offset = layout.Offset(VertexAttribute::Position);
    data.layout = layout;
    data.vertexCount = vertices;
    data.streams[0].resize(static_cast<size_t>(vertices) * static_cast<size_t>(stride));
    data.indexFormat = IndexFormat::UInt16;
    data.indices.clear();
    int firstVertex = 0;
    for (Entry* entry : _joining) {
        const MeshData& source = entry->call.mesh->Contents();
        std::byte* to = data.streams[0].data() + static_cast<size_t>(firstVertex) * static_cast<size_t>(stride);
        std::memcpy(to, source.streams[0].data(),
                    static_cast<size_t>(source.vertexCount) * static_cast<size_t>(stride));
        for (int vertex = 0; vertex < source.vertexCount; ++vertex) {
            std::byte* place = to + static_cast<ptrdiff_t>(vertex) * stride + offset;
            std::array<float, 3> xyz;
            std::memcpy(xyz.data(), place, sizeof(xyz));
            const Vec3 position = TransformPoint(entry->call.transform, {xyz[0], xyz[1], xyz[2]});
            xyz = {position.x, position.y, position.z};
            std::memcpy(place, xyz.data(), sizeof(xyz));
        }
        const SubMesh range = RangeOf(entry->call);
        for (int index = range.firstIndex; index < range.firstIndex + range.indexCount; ++index) {
            const auto value = static_cast<uint16_t>(source.Index(index) + static_cast<uint32_t>(firstVertex));
            const auto* bytes = reinterpret_cast<const std::byte*>(&value);
            data.indices.insert(data.indices.end(), bytes, bytes + sizeof(value));
        }
        firstVertex += source.vertexCount;
        if (entry != &first) {
            entry->drawn = true;
            bounds.Encapsulate(entry->bounds);
        }
    }
    data.subMeshes.assign(1, {0, data.IndexCount()});
    joined.SetLocalBounds(bounds);
    first.call.mesh = &joined;
    first.call.transform = Mat4(1);
    first.call.subMesh = 0;
    first.call.range.reset();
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
