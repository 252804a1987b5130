#include "game/actors/skinner/KqMeshSkinner.h"

#include <ranges>

#include "engine/jobs/Jobs.h"
#include "engine/render/pipeline/CommandBuffer.h"
#include "engine/render/pipeline/RenderScene.h"
#include "engine/render/pipeline/RenderView.h"
#include "engine/render/pipeline/Rendering.h"
#include "engine/scene/Time.h"

namespace fernwick {
namespace {

Ref<KqMeshSkinner>& CurrentSkinner() {
    static Ref<KqMeshSkinner> skinner;
    return skinner;
}

const PropertyId BonesDataBufferId("_BonesDataBuffer");
constexpr int BonesPerBatch = 64;

/// What one bone job writes: the bind pose taken into the world by the bone, as the rows that the shader reads.
struct BoneMatrixJob {
    const int* bones;
    const BoneDataPair* pairs;
    const Vec2i* indices;
    const int* offsets;
    SkinningRows* matrices;

    void Run(int pending) const {
        const int bone = bones[pending];
        const Vec2i place = indices[bone];
        const Mat4 rows = glm::transpose(pairs[bone].localToWorldMatrix * pairs[bone].bindPose);
        matrices[offsets[place.x] + place.y] = {rows[0], rows[1], rows[2]};
    }
};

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

bool MayDraw(const KqSkinnedMeshRenderer& skinned, const RenderView& view) {
    const SkinnedMeshRenderer* renderer = skinned.Renderer().Get();
    return renderer && skinned.IsEnabled() && renderer->IsActiveAndEnabled() && !renderer->IsHidden() &&
           !renderer->IsForcedOff() && !renderer->IsOutOfDetail() &&
           LayerMask{view.layerMask}.Contains(renderer->Owner().Layer()) &&
           GetSystem<RenderScene>().IsInSight(*renderer, renderer->WorldBounds(), view);
}

}  // namespace

void KqMeshSkinner::Describe(Schema<KqMeshSkinner>& schema) { schema.NoSettings().ExecutionOrder(-500); }

const Ref<KqMeshSkinner>& KqMeshSkinner::Instance() { return CurrentSkinner(); }

void KqMeshSkinner::Awake() {
    CurrentSkinner() = this;
    XRayRenderSystem::Instance().Pass().SetSkinDrawer(this);
}

void KqMeshSkinner::OnDestroy() {
    for (int slot = _skinnedMeshRenderers.Length() - 1; slot >= 0; --slot) {
        UnregisterRenderer(_skinnedMeshRenderers[slot]);
    }
    if (CurrentSkinner().Get() == this) CurrentSkinner() = nullptr;
    // A system already gone at shutdown is not made again for this.
    XRayRenderSystem* xray = FindSystem<XRayRenderSystem>();
    if (xray && xray->Pass().SkinDrawer() == this) xray->Pass().SetSkinDrawer(nullptr);
}

void KqMeshSkinner::RegisterRenderer(KqSkinnedMeshRenderer& renderer) {
    if (renderer.AddedToList() || !renderer.Mesh()) return;
    const int bones = static_cast<int>(renderer.Bones().size());
    auto& copies = _renderersMap[renderer.Mesh().get()];
    if (BoneCount() + bones > MaxBones || copies.size() >= MaxRenderersPerMesh) {
        Log::Error("No room in the mesh skinner for {}: {} bones and {} copies of its mesh are the most",
                   renderer.Owner().Path(), MaxBones, MaxRenderersPerMesh);
        if (copies.empty()) _renderersMap.erase(renderer.Mesh().get());
        return;
    }
    if (copies.empty()) _meshOrder.push_back(renderer.Mesh().get());
    _skinnedMeshRenderers.Add(renderer);
    copies.push_back(&renderer);
    for (int i = 0; i < bones; ++i) {
        BoneMark& mark = *renderer.Bones()[i];
        _bonesIndices.emplace_back(renderer.ElementIndex(), i);
        _boneMarks.Add(mark);
        _bones.push_back(mark.Transform);
        const Mat4 bind = i < std::ssize(renderer.BindPoses()) ? renderer.BindPoses()[i] : Mat4(1);
        _boneDataPairs.push_back({Mat4(1), bind, 0});
    }
    RebuildOffsets();
    _bonesComputed.clear();
    renderer.Renderer()->SetDrawnElsewhere(true);
}

// The lists are laid out again rather than patched, so that renderers of any number of bones keep their places.
void KqMeshSkinner::UnregisterRenderer(KqSkinnedMeshRenderer& renderer) {
    if (!renderer.AddedToList()) return;
    _skinnedMeshRenderers.RemoveSwapBack(renderer);
    const auto found = _renderersMap.find(renderer.Mesh().get());
    if (found != _renderersMap.end()) {
        std::erase_if(found->second, [&](const Ref<KqSkinnedMeshRenderer>& r) { return r.Get() == &renderer; });
        if (found->second.empty()) {
            std::erase(_meshOrder, found->first);
            _renderersMap.erase(found);
        }
    }
    RebuildBoneLists();
    RebuildOffsets();
    _bonesComputed.clear();
    if (renderer.Renderer()) renderer.Renderer()->SetDrawnElsewhere(false);
}

void KqMeshSkinner::RebuildBoneLists() {
    _boneMarks.Clear();
    _bones.clear();
    _boneDataPairs.clear();
    _bonesIndices.clear();
    for (int slot = 0; slot < _skinnedMeshRenderers.Length(); ++slot) {
        const KqSkinnedMeshRenderer& renderer = _skinnedMeshRenderers[slot];
        for (int i = 0; i < std::ssize(renderer.Bones()); ++i) {
            BoneMark& mark = *renderer.Bones()[i];
            _bonesIndices.emplace_back(slot, i);
            _boneMarks.Add(mark);
            _bones.push_back(mark.Transform);
            const Mat4 bind = i < std::ssize(renderer.BindPoses()) ? renderer.BindPoses()[i] : Mat4(1);
            _boneDataPairs.push_back({Mat4(1), bind, 0});
        }
    }
}

void KqMeshSkinner::RebuildOffsets() {
    _tranfsormedBonesOffsets.clear();
    int sum = 0;
    for (int slot = 0; slot < _skinnedMeshRenderers.Length(); ++slot) {
        _tranfsormedBonesOffsets.push_back(sum);
        sum += static_cast<int>(_skinnedMeshRenderers[slot].Bones().size());
    }
}

Mat4 KqMeshSkinner::SkinningMatrix(int bone) const {
    const SkinningRows& rows = _skinningMatrices[static_cast<size_t>(bone)];
    return glm::transpose(Mat4(rows[0], rows[1], rows[2], Vec4(0, 0, 0, 1)));
}

int KqMeshSkinner::BoneOffsetOf(const KqSkinnedMeshRenderer& renderer) const {
    return renderer.AddedToList() ? _tranfsormedBonesOffsets[renderer.ElementIndex()] : -1;
}

std::span<const Ref<KqSkinnedMeshRenderer>> KqMeshSkinner::RenderersOf(const Mesh& mesh) const {
    const auto found = _renderersMap.find(&mesh);
    if (found == _renderersMap.end()) return {};
    return found->second;
}

// A skin changes a body's mesh after it has been taken over: it is taken over again with the new one.
void KqMeshSkinner::FollowMeshSwaps() {
    std::vector<KqSkinnedMeshRenderer*> swapped;
    for (KqSkinnedMeshRenderer* renderer : _skinnedMeshRenderers) {
        if (renderer->Renderer() && renderer->Renderer()->SharedMesh() != renderer->Mesh()) swapped.push_back(renderer);
    }
    for (KqSkinnedMeshRenderer* renderer : swapped) {
        UnregisterRenderer(*renderer);
        renderer->Initialize();
        RegisterRenderer(*renderer);
    }
}

// Only the bones of the renderers that this view draws and that no view before it in this frame has worked out: a
// guest out of sight pays nothing here. Poses are read on the main thread; the job only multiplies.
void KqMeshSkinner::ComputeBones(const RenderView& view) {
    const int renderers = RendererCount();
    _bonesComputed.resize(static_cast<size_t>(renderers), false);
    _inView.resize(static_cast<size_t>(renderers));
    _pendingRenderers.assign(static_cast<size_t>(renderers), false);
    for (int slot = 0; slot < renderers; ++slot) {
        _inView[slot] = MayDraw(_skinnedMeshRenderers[slot], view);
        _pendingRenderers[slot] = _inView[slot] && !_bonesComputed[slot];
        if (_inView[slot]) _bonesComputed[slot] = true;
    }
    ComputePendingBones();
}

void KqMeshSkinner::ComputePendingBones() {
    _pendingBones.clear();
    for (int bone = 0; bone < BoneCount(); ++bone) {
        const int slot = _bonesIndices[bone].x;
        if (!_pendingRenderers[slot]) continue;
        // A bone that is missing leaves its vertices at rest, as the engine's renderer does.
        _boneDataPairs[bone].localToWorldMatrix =
            _bones[bone] ? _bones[bone]->LocalToWorld()
                         : _skinnedMeshRenderers[slot].Owner().LocalToWorld() * Inverse(_boneDataPairs[bone].bindPose);
        _boneDataPairs[bone].rendererIndex = slot;
        _pendingBones.push_back(bone);
    }
    _skinningMatrices.resize(static_cast<size_t>(BoneCount()));
    if (_pendingBones.empty()) return;
    Jobs::ParallelFor(static_cast<int>(_pendingBones.size()), BonesPerBatch,
                      BoneMatrixJob{_pendingBones.data(), _boneDataPairs.data(), _bonesIndices.data(),
                                    _tranfsormedBonesOffsets.data(), _skinningMatrices.data()})
        .Complete();
    _transformedBonesBuffer->SetData(std::span<const SkinningRows>(_skinningMatrices));
}

void KqMeshSkinner::StartFrame() {
    if (_computedFrame == Time::FrameCount()) return;
    FollowMeshSwaps();
    _bonesComputed.assign(static_cast<size_t>(RendererCount()), false);
    _computedFrame = Time::FrameCount();
    std::erase_if(_sharedMeshes,
                  [&](const SharedMesh& shared) { return shared.lastUsed < _computedFrame - SharedMeshFrames; });
}

void KqMeshSkinner::Flush(CommandBuffer& commands, const RenderView& view) {
    StartFrame();
    _sharedRenderers = 0;
    _sharedDrawCount = 0;
    if (BoneCount() == 0) return;
    ComputeBones(view);
    GroupSharedDraws();
    commands.SetGlobalTexture(BonesDataBufferId, _transformedBonesBuffer);
    for (const Mesh* mesh : _meshOrder) DrawMesh(commands, _renderersMap.at(mesh));
    for (const SharedGroup& group : SharedGroups()) DrawShared(commands, group);
}

// Each joins the first group that looks as it does and that one draw can light as each of its members would be lit
// alone; a group of one is drawn as usual.
void KqMeshSkinner::GroupSharedDraws() {
    const int renderers = RendererCount();
    _drawnTogether.assign(static_cast<size_t>(renderers), false);
    _restBounds.resize(static_cast<size_t>(renderers));
    // The first `groups` are this view's; the rest keep their lists' room for the next.
    size_t groups = 0;
    for (int slot = 0; slot < renderers; ++slot) {
        const KqSkinnedMeshRenderer& skinned = _skinnedMeshRenderers[slot];
        if (!_inView[slot] || !MayShare(skinned)) continue;
        // The box by which a draw of its own would be lit.
        const Bounds box = skinned.Mesh()->LocalBounds().Transformed(skinned.Renderer()->Owner().LocalToWorld());
        _restBounds[slot] = box;
        const Material& look = *skinned.Materials()[0];
        const auto joins = [&](const SharedGroup& group) {
            if (!LookAlike(*_skinnedMeshRenderers[group.slots.front()].Materials()[0], look)) return false;
            Bounds whole = group.bounds;
            whole.Encapsulate(box);
            return Rendering::LitAlike(whole, box) && std::ranges::all_of(group.slots, [&](int member) {
                       return Rendering::LitAlike(whole, _restBounds[member]);
                   });
        };
        const std::span<SharedGroup> made = std::span(_sharedGroups).first(groups);
        const auto group = std::ranges::find_if(made, joins);
        if (group == made.end()) {
            if (groups == _sharedGroups.size()) _sharedGroups.emplace_back();
            SharedGroup& fresh = _sharedGroups[groups++];
            fresh.slots.assign(1, slot);
            fresh.bounds = box;
        } else {
            group->slots.push_back(slot);
            group->bounds.Encapsulate(box);
        }
    }
    // A group of one is drawn as usual; those of more keep their order at the front.
    size_t kept = 0;
    for (size_t group = 0; group < groups; ++group) {
        if (_sharedGroups[group].slots.size() >= 2) std::swap(_sharedGroups[kept++], _sharedGroups[group]);
    }
    _sharedDrawCount = static_cast<int>(kept);
    for (const SharedGroup& group : SharedGroups()) {
        for (int slot : group.slots) _drawnTogether[slot] = true;
        _sharedRenderers += static_cast<int>(group.slots.size());
    }
}

KqMeshSkinner::SharedPart KqMeshSkinner::PartOf(int slot) const {
    const KqSkinnedMeshRenderer& skinned = _skinnedMeshRenderers[slot];
    const Material& material = *skinned.Materials()[0];
    return {skinned.Mesh()->Version(),
            _tranfsormedBonesOffsets[slot],
            {material.GetColor(SkinColorId), material.GetColor(HairColorId), material.GetColor(EyeColorId)},
            skinned.Mesh()};
}

// Made again only when what goes into it changes: the bones move in the buffer, not in the mesh.
engine::Mesh& KqMeshSkinner::SharedMeshOf(std::span<const SharedPart> parts) {
    const auto made = std::ranges::find_if(
        _sharedMeshes, [&](const SharedMesh& shared) { return std::ranges::equal(shared.parts, parts); });
    if (made != _sharedMeshes.end()) {
        made->lastUsed = _computedFrame;
        return *made->mesh;
    }
    const VertexLayout layout = SharedLayout(parts.front().mesh->Contents().layout);
    int vertexCount = 0;
    for (const SharedPart& part : parts) vertexCount += part.mesh->VertexCount();
    MeshData merged;
    merged.AllocateVertices(layout, vertexCount);
    std::vector<uint32_t> indices;
    int first = 0;
    for (const SharedPart& part : parts) {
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
    _sharedMeshes.push_back({{parts.begin(), parts.end()}, mesh, _computedFrame});
    return *mesh;
}

// The vertices already stand for their wearers, so the first one's material draws all of them, with no tint and no
// place of its own in the buffer; their box is what the lights are chosen for.
void KqMeshSkinner::DrawShared(CommandBuffer& commands, const SharedGroup& group) {
    _sharedParts.clear();
    for (int slot : group.slots) _sharedParts.push_back(PartOf(slot));
    engine::Mesh& mesh = SharedMeshOf(_sharedParts);
    mesh.SetLocalBounds(group.bounds);
    const DrawInstance instance{Mat4(0), Color::White, Vec4(0)};
    commands.Draw({.mesh = &mesh,
                   .material = _skinnedMeshRenderers[group.slots.front()].Materials()[0].get(),
                   .instances = std::span(&instance, 1),
                   .gpuSkinning = true});
}

// Copies that wear the same materials and nothing of their own are drawn as one; the rest each alone.
void KqMeshSkinner::DrawMesh(CommandBuffer& commands, std::span<const Ref<KqSkinnedMeshRenderer>> renderers) {
    std::vector<KqSkinnedMeshRenderer*>& pending = _pendingDraws;
    pending.clear();
    for (const Ref<KqSkinnedMeshRenderer>& renderer : renderers) {
        if (renderer && renderer->AddedToList() && _inView[renderer->ElementIndex()] &&
            !_drawnTogether[renderer->ElementIndex()]) {
            pending.push_back(renderer.Get());
        }
    }
    std::vector<DrawInstance>& instances = _meshInstances;
    while (!pending.empty()) {
        KqSkinnedMeshRenderer& first = *pending.front();
        SkinnedMeshRenderer& engineRenderer = *first.Renderer();
        const Mesh* shaped = engineRenderer.ShapedRestPose();
        const bool alone = shaped || !engineRenderer.Properties().IsEmpty();
        const auto together = [&](const KqSkinnedMeshRenderer* other) {
            if (other == &first) return true;
            if (alone || other->Renderer()->ShapedRestPose() || !other->Renderer()->Properties().IsEmpty())
                return false;
            return std::ranges::equal(other->Materials(), first.Materials());
        };
        instances.clear();
        for (const KqSkinnedMeshRenderer* other : pending) {
            if (together(other))
                instances.push_back({Mat4(0), Color::White, Vec4(float(BoneOffsetOf(*other)), 0, 0, 0)});
        }
        const std::span<const Asset<Material>> materials = first.Materials();
        for (int subMesh = 0; subMesh < std::ssize(materials); ++subMesh) {
            if (!materials[subMesh]) continue;
            commands.Draw({.mesh = first.Mesh().get(),
                           .material = materials[subMesh].get(),
                           .transform = engineRenderer.Owner().LocalToWorld(),
                           .subMesh = subMesh,
                           .properties = engineRenderer.Properties().IsEmpty() ? nullptr : &engineRenderer.Properties(),
                           .instances = instances,
                           .deformed = shaped,
                           .gpuSkinning = true});
        }
        std::erase_if(pending, together);
    }
}

// No shared draws here: the material is the same for all, and copies of one mesh go in one draw anyway. The slots are
// drawn in their order, whatever the order asked in, so that the same crowd is drawn alike from frame to frame.
void KqMeshSkinner::DrawInMaterial(CommandBuffer& commands, std::vector<Renderer*>& renderers,
                                   const Material& material) {
    if (renderers.empty() || BoneCount() == 0) return;
    StartFrame();
    _askedRenderers.assign(renderers.begin(), renderers.end());
    std::ranges::sort(_askedRenderers);
    _takenRenderers.clear();
    _materialSlots.clear();
    const int count = RendererCount();
    _bonesComputed.resize(static_cast<size_t>(count), false);
    _pendingRenderers.assign(static_cast<size_t>(count), false);
    for (int slot = 0; slot < count; ++slot) {
        const Renderer* renderer = _skinnedMeshRenderers[slot].Renderer().Get();
        if (!renderer || !std::ranges::binary_search(_askedRenderers, renderer)) continue;
        _takenRenderers.push_back(renderer);
        _materialSlots.push_back(slot);
        _pendingRenderers[slot] = !_bonesComputed[slot];
        _bonesComputed[slot] = true;
    }
    if (_materialSlots.empty()) return;
    std::ranges::sort(_takenRenderers);
    std::erase_if(renderers,
                  [&](const Renderer* renderer) { return std::ranges::binary_search(_takenRenderers, renderer); });
    ComputePendingBones();
    commands.SetGlobalTexture(BonesDataBufferId, _transformedBonesBuffer);

    while (!_materialSlots.empty()) {
        const int lead = _materialSlots.front();
        const KqSkinnedMeshRenderer& first = _skinnedMeshRenderers[lead];
        SkinnedMeshRenderer& engineRenderer = *first.Renderer();
        const Mesh* shaped = engineRenderer.ShapedRestPose();
        const bool alone = shaped || !engineRenderer.Properties().IsEmpty();
        const auto together = [&](int slot) {
            if (slot == lead) return true;
            const KqSkinnedMeshRenderer& other = _skinnedMeshRenderers[slot];
            return !alone && other.Mesh() == first.Mesh() && !other.Renderer()->ShapedRestPose() &&
                   other.Renderer()->Properties().IsEmpty();
        };
        _materialInstances.clear();
        for (int slot : _materialSlots) {
            if (together(slot))
                _materialInstances.push_back(
                    {Mat4(0), Color::White, Vec4(float(_tranfsormedBonesOffsets[slot]), 0, 0, 0)});
        }
        // The sub-meshes that the renderer draws, one for each of its materials.
        const int subMeshes = Min(static_cast<int>(first.Materials().size()), first.Mesh()->SubMeshCount());
        for (int subMesh = 0; subMesh < subMeshes; ++subMesh) {
            commands.Draw({.mesh = first.Mesh().get(),
                           .material = &material,
                           .transform = engineRenderer.Owner().LocalToWorld(),
                           .subMesh = subMesh,
                           .properties = engineRenderer.Properties().IsEmpty() ? nullptr : &engineRenderer.Properties(),
                           .instances = _materialInstances,
                           .deformed = shaped,
                           .gpuSkinning = true});
        }
        std::erase_if(_materialSlots, together);
    }
}

}  // namespace fernwick
