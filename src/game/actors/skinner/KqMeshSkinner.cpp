/*
 * Keeps the bones of all registered renderers in flat lists laid out in slot order, turns them
 * into skinning matrices in a parallel job, uploads these and records the draws. Registering and
 * unregistering change the lists, the offsets and the map by mesh together, since drawing reads
 * one through another. Flush and DrawInMaterial share the matrices, the buffer and the flags of
 * what this frame has already worked out, so either may come first. In both, StartFrame runs
 * before renderers are marked pending, ComputePendingBones follows, and the draws come last.
 */
#include "game/actors/skinner/KqMeshSkinner.h"

#include "engine/jobs/Jobs.h"
#include "engine/render/pipeline/CommandBuffer.h"
#include "engine/render/pipeline/RenderScene.h"
#include "engine/render/pipeline/RenderView.h"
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
        // glm stores matrices by columns, so after the transpose rows[0] to rows[2] are the top
        // three rows of the product.
        const Mat4 rows = glm::transpose(pairs[bone].localToWorldMatrix * pairs[bone].bindPose);
        // Each bone has an element of its own, so parallel runs never write to the same one: with
        // offsets {0, 3}, place (1, 2) goes to element 3 + 2 = 5.
        matrices[offsets[place.x] + place.y] = {rows[0], rows[1], rows[2]};
    }
};

// The null test has to come first, as the later ones read through the renderer.
bool MayDraw(const KqSkinnedMeshRenderer& skinned, const RenderView& view) {
    const SkinnedMeshRenderer* renderer = skinned.Renderer().Get();
    return renderer && skinned.IsEnabled() && renderer->IsActiveAndEnabled() && !renderer->IsHidden() &&
           !renderer->IsForcedOff() && !renderer->IsOutOfDetail() &&
           LayerMask{view.layerMask}.Contains(renderer->Owner().Layer()) &&
           GetSystem<RenderScene>().IsInSight(*renderer, renderer->WorldBounds(), view);
}

}  // namespace

// A renderer registers in its OnEnable and does nothing there if no skinner is set yet, so this
// one has to wake earlier.
void KqMeshSkinner::Describe(Schema<KqMeshSkinner>& schema) { schema.NoSettings().ExecutionOrder(-500); }

// Empty before a skinner wakes and after the current one is destroyed, so callers test it first.
const Ref<KqMeshSkinner>& KqMeshSkinner::Instance() { return CurrentSkinner(); }

void KqMeshSkinner::Awake() {
    CurrentSkinner() = this;
    XRayRenderSystem::Instance().Pass().SetSkinDrawer(this);
}

void KqMeshSkinner::OnDestroy() {
    // Runs from the last slot down, because each call takes a renderer out of the list being
    // walked.
    for (int slot = _skinnedMeshRenderers.Length() - 1; slot >= 0; --slot) {
        UnregisterRenderer(_skinnedMeshRenderers[slot]);
    }
    // If another skinner has woken since, it holds this place and must keep it.
    if (CurrentSkinner().Get() == this) CurrentSkinner() = nullptr;
    // A system already gone at shutdown is not made again for this.
    XRayRenderSystem* xray = FindSystem<XRayRenderSystem>();
    if (xray && xray->Pass().SkinDrawer() == this) xray->Pass().SetSkinDrawer(nullptr);
}

void KqMeshSkinner::RegisterRenderer(KqSkinnedMeshRenderer& renderer) {
    if (renderer.AddedToList() || !renderer.Mesh()) return;
    const int bones = static_cast<int>(renderer.Bones().size());
    // This makes an empty entry for a mesh not met before, which a refusal below has to take out
    // again.
    auto& copies = _renderersMap[renderer.Mesh().get()];
    // Both limits may be reached but not passed: with 32760 bones held, a renderer of 8 fits and
    // one of 10 is refused, and so is the 513th copy of a mesh.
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
        // ElementIndex is read only now that the renderer is in the list. New bones go to the end,
        // as the new slot does, so bones stay in slot order.
        _bonesIndices.emplace_back(renderer.ElementIndex(), i);
        _boneMarks.Add(mark);
        _bones.push_back(mark.Transform);
        // A bone beyond the mesh's bind poses gets the identity.
        const Mat4 bind = i < std::ssize(renderer.BindPoses()) ? renderer.BindPoses()[i] : Mat4(1);
        _boneDataPairs.push_back({Mat4(1), bind, 0});
    }
    RebuildOffsets();
    // An empty list counts as nothing worked out: the next resize fills it with false, so bones
    // are computed again under the new layout, even within the same frame.
    _bonesComputed.clear();
    renderer.Renderer()->SetDrawnElsewhere(true);
}

// The lists are laid out again rather than patched, so that renderers of any number of bones keep their places.
void KqMeshSkinner::UnregisterRenderer(KqSkinnedMeshRenderer& renderer) {
    if (!renderer.AddedToList()) return;
    // Removal can give another renderer this slot, so everything kept by slot is rebuilt below.
    _skinnedMeshRenderers.RemoveSwapBack(renderer);
    const auto found = _renderersMap.find(renderer.Mesh().get());
    if (found != _renderersMap.end()) {
        std::erase_if(found->second, [&](const Ref<KqSkinnedMeshRenderer>& r) { return r.Get() == &renderer; });
        if (found->second.empty()) {
            // The order list goes first, since found->first is gone once the map entry is erased.
            // Flush looks up each mesh of the order with at(), so neither may keep a mesh that the
            // other has dropped.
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

// A running sum of bone counts: renderers of 3, 5 and 2 bones begin at 0, 3 and 8.
void KqMeshSkinner::RebuildOffsets() {
    _tranfsormedBonesOffsets.clear();
    int sum = 0;
    for (int slot = 0; slot < _skinnedMeshRenderers.Length(); ++slot) {
        _tranfsormedBonesOffsets.push_back(sum);
        sum += static_cast<int>(_skinnedMeshRenderers[slot].Bones().size());
    }
}

// Puts back the last row that the buffer leaves out, then undoes the job's transpose.
Mat4 KqMeshSkinner::SkinningMatrix(int bone) const {
    const SkinningRows& rows = _skinningMatrices[static_cast<size_t>(bone)];
    return glm::transpose(Mat4(rows[0], rows[1], rows[2], Vec4(0, 0, 0, 1)));
}

int KqMeshSkinner::BoneOffsetOf(const KqSkinnedMeshRenderer& renderer) const {
    return renderer.AddedToList() ? _tranfsormedBonesOffsets[renderer.ElementIndex()] : -1;
}

// The span looks into the map's own list, so it must not be kept across a registration or removal.
std::span<const Ref<KqSkinnedMeshRenderer>> KqMeshSkinner::RenderersOf(const Mesh& mesh) const {
    const auto found = _renderersMap.find(&mesh);
    if (found == _renderersMap.end()) return {};
    return found->second;
}

// A skin changes a body's mesh after it has been taken over: it is taken over again with the new one.
void KqMeshSkinner::FollowMeshSwaps() {
    // Gathered first, because taking renderers over again changes the list that the loop walks.
    std::vector<KqSkinnedMeshRenderer*> swapped;
    for (KqSkinnedMeshRenderer* renderer : _skinnedMeshRenderers) {
        if (renderer->Renderer() && renderer->Renderer()->SharedMesh() != renderer->Mesh()) swapped.push_back(renderer);
    }
    for (KqSkinnedMeshRenderer* renderer : swapped) {
        // Must come before Initialize, which replaces the bone marks that the skinner's list
        // refers to and the mesh under which the map entry is found.
        UnregisterRenderer(*renderer);
        renderer->Initialize();
        RegisterRenderer(*renderer);
    }
}

// Only the bones of the renderers that this view draws and that no view before it in this frame has worked out: a
// guest out of sight pays nothing here. Poses are read on the main thread; the job only multiplies.
void KqMeshSkinner::ComputeBones(const RenderView& view) {
    const int renderers = RendererCount();
    // Keeps the flags set by earlier views of this frame and adds false for new slots.
    _bonesComputed.resize(static_cast<size_t>(renderers), false);
    _inView.resize(static_cast<size_t>(renderers));
    _pendingRenderers.assign(static_cast<size_t>(renderers), false);
    for (int slot = 0; slot < renderers; ++slot) {
        _inView[slot] = MayDraw(_skinnedMeshRenderers[slot], view);
        // Read before the flag is set on the next line, or nothing would ever be pending. If one
        // view shows slots 0 and 1 and the next shows 1 and 2, the second works out slot 2 alone.
        _pendingRenderers[slot] = _inView[slot] && !_bonesComputed[slot];
        if (_inView[slot]) _bonesComputed[slot] = true;
    }
    ComputePendingBones();
}

// For a missing bone, the inverse bind pose cancels the bind pose that the job multiplies by,
// which leaves the owner's own matrix.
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
    // Sized before the job takes its pointer. Elements of bones that are not pending keep their
    // last values.
    _skinningMatrices.resize(static_cast<size_t>(BoneCount()));
    if (_pendingBones.empty()) return;
    // The job holds bare pointers into these vectors, so none may be resized until Complete
    // returns, and the upload needs the finished matrices.
    Jobs::ParallelFor(static_cast<int>(_pendingBones.size()), BonesPerBatch,
                      BoneMatrixJob{_pendingBones.data(), _boneDataPairs.data(), _bonesIndices.data(),
                                    _tranfsormedBonesOffsets.data(), _skinningMatrices.data()})
        .Complete();
    _transformedBonesBuffer->SetData(std::span<const SkinningRows>(_skinningMatrices));
}

void KqMeshSkinner::StartFrame() {
    if (_computedFrame == Time::FrameCount()) return;
    // Has to precede the reset below, as a swap can change the number of renderers.
    FollowMeshSwaps();
    _bonesComputed.assign(static_cast<size_t>(RendererCount()), false);
    _computedFrame = Time::FrameCount();
    _crowd.StartFrame(_computedFrame);
}

void KqMeshSkinner::Flush(CommandBuffer& commands, const RenderView& view) {
    StartFrame();
    _crowd.ForgetView();
    if (BoneCount() == 0) return;
    // Fills _inView, which Gather and DrawMesh read. Gather in turn has to run before DrawMesh,
    // which skips the renderers that the crowd has taken.
    ComputeBones(view);
    _crowd.Gather(_skinnedMeshRenderers, _inView);
    commands.SetGlobalTexture(BonesDataBufferId, _transformedBonesBuffer);
    for (const Mesh* mesh : _meshOrder) DrawMesh(commands, _renderersMap.at(mesh));
    _crowd.Draw(commands, _skinnedMeshRenderers, _tranfsormedBonesOffsets);
}

// Copies that wear the same materials and nothing of their own are drawn as one; the rest each alone.
void KqMeshSkinner::DrawMesh(CommandBuffer& commands, std::span<const Ref<KqSkinnedMeshRenderer>> renderers) {
    std::vector<KqSkinnedMeshRenderer*>& pending = _pendingDraws;
    pending.clear();
    for (const Ref<KqSkinnedMeshRenderer>& renderer : renderers) {
        if (renderer && renderer->AddedToList() && _inView[renderer->ElementIndex()] &&
            !_crowd.IsDrawnTogether(renderer->ElementIndex())) {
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
            // The first always belongs to its own draw, even when it must be drawn alone. Without
            // this it would never leave the pending list and the loop would not end.
            if (other == &first) return true;
            if (alone || other->Renderer()->ShapedRestPose() || !other->Renderer()->Properties().IsEmpty())
                return false;
            return std::ranges::equal(other->Materials(), first.Materials());
        };
        instances.clear();
        for (const KqSkinnedMeshRenderer* other : pending) {
            // The shader's instance data carries the place where this copy's bones begin in the
            // buffer.
            if (together(other))
                instances.push_back({Mat4(0), Color::White, Vec4(float(BoneOffsetOf(*other)), 0, 0, 0)});
        }
        const std::span<const Asset<Material>> materials = first.Materials();
        for (int subMesh = 0; subMesh < std::ssize(materials); ++subMesh) {
            // An empty material skips its own sub-mesh, and the later ones keep their numbers.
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
        // Removes exactly those just drawn. With A and B plain in the same materials, C in others
        // and D with properties of its own, the passes draw A and B, then C, then D.
        std::erase_if(pending, together);
    }
}

// No shared draws here: the material is the same for all, and copies of one mesh go in one draw anyway. The slots are
// drawn in their order, whatever the order asked in, so that the same crowd is drawn alike from frame to frame.
void KqMeshSkinner::DrawInMaterial(CommandBuffer& commands, std::vector<Renderer*>& renderers,
                                   const Material& material) {
    if (renderers.empty() || BoneCount() == 0) return;
    StartFrame();
    // Sorted as a copy for the binary search, so the caller's list keeps its order.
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
        // No view is tested here: whatever was asked for is drawn, and only bones not yet worked
        // out this frame are pending.
        _pendingRenderers[slot] = !_bonesComputed[slot];
        _bonesComputed[slot] = true;
    }
    if (_materialSlots.empty()) return;
    // They were gathered in slot order, and the search below needs them by address.
    std::ranges::sort(_takenRenderers);
    // What stays in the caller's list is what the skinner has not taken over.
    std::erase_if(renderers,
                  [&](const Renderer* renderer) { return std::ranges::binary_search(_takenRenderers, renderer); });
    ComputePendingBones();
    commands.SetGlobalTexture(BonesDataBufferId, _transformedBonesBuffer);

    while (!_materialSlots.empty()) {
        // A copy, not a reference, since erase_if moves the slots while it still compares them
        // with this one.
        const int lead = _materialSlots.front();
        const KqSkinnedMeshRenderer& first = _skinnedMeshRenderers[lead];
        SkinnedMeshRenderer& engineRenderer = *first.Renderer();
        const Mesh* shaped = engineRenderer.ShapedRestPose();
        const bool alone = shaped || !engineRenderer.Properties().IsEmpty();
        const auto together = [&](int slot) {
            if (slot == lead) return true;
            const KqSkinnedMeshRenderer& other = _skinnedMeshRenderers[slot];
            // Slots of different meshes are mixed here, so the mesh is compared, which DrawMesh
            // has no need to do.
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
        // With three materials and two sub-meshes, two draws are made.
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
