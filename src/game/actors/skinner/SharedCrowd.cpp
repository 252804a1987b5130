#include "game/actors/skinner/SharedCrowd.h"

#include <ranges>

#include "engine/render/pipeline/CommandBuffer.h"
#include "engine/render/pipeline/Rendering.h"

namespace fernwick {
namespace {

const PropertyId SkinColorId("_SkinColor");
const PropertyId HairColorId("_HairColor");
const PropertyId EyeColorId("_EyeColor");
/// Frames that a shared mesh is kept for after it was last drawn: a second view, such as a camera's live picture,
/// may draw it again.
constexpr int SharedMeshFrames = 2;

/// What a wearer's material holds of its own: the colours of its skin, hair and eyes, which a shared mesh carries in
/// its vertices; those that the shader does not read; and where its head is and how fast it moves, for hair that a
/// shared draw leaves where it grows.
bool IsOwn(PropertyId id) {
    static const std::array<PropertyId, 13> own{SkinColorId,
                                                HairColorId,
                                                EyeColorId,
                                                PropertyId("_HairFresnelColor"),
                                                PropertyId("_ClothIndex"),
                                                PropertyId("_OverlayIndex"),
                                                PropertyId("_HairCapsuleFrame"),
                                                PropertyId("_HairCapsulePoint"),
                                                PropertyId("_HairCapsuleAxis"),
                                                PropertyId("_HairShakeOffset"),
                                                PropertyId("_HairCapsuleInverse"),
                                                PropertyId("_HairCapsuleHeight"),
                                                PropertyId("_HairCapsuleRadius")};
    return std::ranges::find(own, id) != own.end();
}

/// Whether two wearers' materials differ in nothing but what each holds of its own.
bool LookAlike(const Material& a, const Material& b) {
    if (&a == &b) return true;
    if (a.GetShader() != b.GetShader() || a.Variant() != b.Variant() || a.Queue() != b.Queue()) return false;
    const auto shared = [](const PropertyBlock& block) {
        return block.Values() | std::views::filter([](const PropertyBlock::Value& value) { return !IsOwn(value.id); });
    };
    return std::ranges::equal(shared(a), shared(b), [](const PropertyBlock::Value& x, const PropertyBlock::Value& y) {
        return x.id == y.id && x.vector == y.vector && x.texture == y.texture && x.array == y.array;
    });
}

/// One material, one sub-mesh and no blend shape, so that its vertices can be drawn as they are, with others'. A
/// shared draw leaves the hair where it grows: far off, its sway is a few pixels at most.
bool MayShare(const KqSkinnedMeshRenderer& skinned) {
    SkinnedMeshRenderer& renderer = *skinned.Renderer();
    const std::span<const Asset<Material>> materials = skinned.Materials();
    return skinned.SharesDraws() && materials.size() == 1 && materials[0] && skinned.Mesh()->SubMeshCount() == 1 &&
           renderer.Properties().IsEmpty() && !renderer.ShapedRestPose();
}

/// The wearer's layout, with room in its bones for any place in the buffer and in its colour for the tints.
VertexLayout SharedLayout(const VertexLayout& layout) {
    VertexLayout shared;
    for (VertexAttributeDescriptor descriptor : layout.Attributes()) {
        if (descriptor.attribute == VertexAttribute::Color) {
            descriptor.format = VertexFormat::UNorm16;
            descriptor.dimension = 4;
        } else if (descriptor.attribute == VertexAttribute::BlendIndices) {
            descriptor.format = VertexFormat::UInt16;
        }
        shared.Add(descriptor);
    }
    return shared;
}

/// As the toon shader tints a character's vertex by the slot in its third texture coordinates.
Vec3 TintOf(float slot, const std::array<Color, 3>& tints) {
    if (slot < 0.5f) return Vec3(1);
    const Color& tint = tints[slot < 1.5f ? 0 : slot < 2.5f ? 1 : 2];
    return {tint.r, tint.g, tint.b};
}

}  // namespace

void SharedCrowd::StartFrame(int frame) {
    _frame = frame;
    std::erase_if(_meshes, [&](const Merged& merged) { return merged.lastUsed < _frame - SharedMeshFrames; });
}

// Each joins the first batch that looks as it does and that one draw can light as each of its members would be lit
// alone; a batch of one is drawn as usual.
void SharedCrowd::Gather(const StaticList<KqSkinnedMeshRenderer>& renderers, const std::vector<bool>& inView) {
    const int count = renderers.Length();
    _drawnTogether.assign(static_cast<size_t>(count), false);
    _restBounds.resize(static_cast<size_t>(count));
    // The first `batches` are this view's; the rest keep their lists' room for the next.
    size_t batches = 0;
    for (int slot = 0; slot < count; ++slot) {
        const KqSkinnedMeshRenderer& skinned = renderers[slot];
        if (!inView[slot] || !MayShare(skinned)) continue;
        // The box by which a draw of its own would be lit.
        const Bounds box = skinned.Mesh()->LocalBounds().Transformed(skinned.Renderer()->Owner().LocalToWorld());
        _restBounds[slot] = box;
        const Material& look = *skinned.Materials()[0];
        const auto joins = [&](const Batch& batch) {
            if (!LookAlike(*renderers[batch.slots.front()].Materials()[0], look)) return false;
            Bounds whole = batch.bounds;
            whole.Encapsulate(box);
            return Rendering::LitAlike(whole, box) && std::ranges::all_of(batch.slots, [&](int member) {
                       return Rendering::LitAlike(whole, _restBounds[member]);
                   });
        };
        const std::span<Batch> made = std::span(_batches).first(batches);
        const auto batch = std::ranges::find_if(made, joins);
        if (batch == made.end()) {
            if (batches == _batches.size()) _batches.emplace_back();
            Batch& fresh = _batches[batches++];
            fresh.slots.assign(1, slot);
            fresh.bounds = box;
        } else {
            batch->slots.push_back(slot);
            batch->bounds.Encapsulate(box);
        }
    }
    // A batch of one is drawn as usual; those of more keep their order at the front.
    size_t kept = 0;
    for (size_t batch = 0; batch < batches; ++batch) {
        if (_batches[batch].slots.size() >= 2) std::swap(_batches[kept++], _batches[batch]);
    }
    _drawCount = static_cast<int>(kept);
    _renderers = 0;
    for (const Batch& batch : Batches()) {
        for (int slot : batch.slots) _drawnTogether[slot] = true;
        _renderers += static_cast<int>(batch.slots.size());
    }
}

void SharedCrowd::Draw(CommandBuffer& commands, const StaticList<KqSkinnedMeshRenderer>& renderers,
                       const std::vector<int>& boneOffsets) {
    for (const Batch& batch : Batches()) DrawBatch(commands, renderers, boneOffsets, batch);
}

// The vertices already stand for their wearers, so the first one's material draws all of them, with no tint and no
// place of its own in the buffer; their box is what the lights are chosen for.
void SharedCrowd::DrawBatch(CommandBuffer& commands, const StaticList<KqSkinnedMeshRenderer>& renderers,
                            const std::vector<int>& boneOffsets, const Batch& batch) {
    _parts.clear();
    for (int slot : batch.slots) {
        const KqSkinnedMeshRenderer& skinned = renderers[slot];
        const Material& material = *skinned.Materials()[0];
        _parts.push_back(
            {skinned.Mesh()->Version(),
             boneOffsets[static_cast<size_t>(slot)],
             {material.GetColor(SkinColorId), material.GetColor(HairColorId), material.GetColor(EyeColorId)},
             skinned.Mesh()});
    }
    engine::Mesh& mesh = MeshOf(_parts);
    mesh.SetLocalBounds(batch.bounds);
    const DrawInstance instance{Mat4(0), Color::White, Vec4(0)};
    commands.Draw({.mesh = &mesh,
                   .material = renderers[batch.slots.front()].Materials()[0].get(),
                   .instances = std::span(&instance, 1),
                   .gpuSkinning = true});
}

// Made again only when what goes into it changes: the bones move in the buffer, not in the mesh.
engine::Mesh& SharedCrowd::MeshOf(std::span<const Part> parts) {
    const auto made =
        std::ranges::find_if(_meshes, [&](const Merged& merged) { return std::ranges::equal(merged.parts, parts); });
    if (made != _meshes.end()) {
        made->lastUsed = _frame;
        return *made->mesh;
    }
    const VertexLayout layout = SharedLayout(parts.front().mesh->Contents().layout);
    int vertexCount = 0;
    for (const Part& part : parts) vertexCount += part.mesh->VertexCount();
    MeshData merged;
    merged.AllocateVertices(layout, vertexCount);
    std::vector<uint32_t> indices;
    int first = 0;
    for (const Part& part : parts) {
        MeshData own = part.mesh->Contents();
        own.ChangeLayout(layout);
        for (int vertex = 0; vertex < own.vertexCount; ++vertex) {
            const Vec4 uv = own.Get(VertexAttribute::TexCoord2, vertex);
            if (layout.Has(VertexAttribute::Color)) {
                const Vec4 color = own.Get(VertexAttribute::Color, vertex);
                own.Set(VertexAttribute::Color, vertex, Vec4(Vec3(color) * TintOf(uv.x, part.tints), color.w));
            }
            if (layout.Has(VertexAttribute::TexCoord2))
                own.Set(VertexAttribute::TexCoord2, vertex, {0, uv.y, uv.z, uv.w});
            if (layout.Has(VertexAttribute::BlendIndices)) {
                own.Set(VertexAttribute::BlendIndices, vertex,
                        own.Get(VertexAttribute::BlendIndices, vertex) + Vec4(static_cast<float>(part.boneOffset)));
            }
        }
        for (int stream = 0; stream < MaxVertexStreams; ++stream) {
            const size_t stride = static_cast<size_t>(layout.Stride(stream));
            std::ranges::copy(own.streams[stream], merged.streams[stream].begin() + first * stride);
        }
        const SubMesh& triangles = own.subMeshes.front();
        for (int i = triangles.firstIndex; i < triangles.firstIndex + triangles.indexCount; ++i)
            indices.push_back(own.Index(i) + static_cast<uint32_t>(first));
        first += own.vertexCount;
    }
    merged.SetIndices(indices);
    auto mesh = std::make_shared<engine::Mesh>(std::move(merged), "Shared crowd");
    _meshes.push_back({{parts.begin(), parts.end()}, mesh, _frame});
    return *mesh;
}

}  // namespace fernwick
