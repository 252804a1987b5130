/*
 * Bends a mesh on the processor by its bones and blend shapes and submits the bent copy. Submit
 * goes through Deform, which compares a stamp of the mesh, weights and transforms with the last
 * one, and refills `_palette` and `_deformed` only if they differ. World bounds are cached apart
 * from the pose, under a key of their own. The setters raise counters that feed the stamps and the
 * key, so a new weight or bone list is noticed without comparing the lists.
 */
#include "engine/render/renderers/SkinnedMeshRenderer.h"

#include "engine/render/mesh/Skin.h"
#include "engine/scene/objects/Moves.h"

namespace engine {

void SkinnedMeshRenderer::Describe(Schema<SkinnedMeshRenderer>& schema) {
    schema.Extends<Renderer>()
        .Field("mesh", &SkinnedMeshRenderer::_mesh)
        .Field("skeleton", &SkinnedMeshRenderer::_skeleton)
        .Field("bones", &SkinnedMeshRenderer::_bones)
        .Field("weights", &SkinnedMeshRenderer::_weights);
}

// Bones are found before anything has the chance to move them out of the skeleton.
void SkinnedMeshRenderer::Awake() {
    Bones();
    ReadySkin();
}

// Measuring how far a skin's bones reach reads every vertex of the mesh: done while the club loads and a guest is
// dressed, and not in the middle of the evening, when a guest's near mesh is first culled.
void SkinnedMeshRenderer::ReadySkin() const {
    if (_mesh) _mesh->GetSkin();
}

// The old weights are taken out first, so that `SetBlendShapeWeight` starts from an empty list and
// lays them out by the new mesh's indices. A weight of 40 at index 2 moves to index 5 if the new
// mesh has that name there; a name it lacks gives -1 and is dropped.
void SkinnedMeshRenderer::SetSharedMesh(Asset<Mesh> mesh) {
    const Asset<Mesh> previous = std::exchange(_mesh, std::move(mesh));
    const std::vector<float> weights = std::exchange(_weights, {});
    if (previous && _mesh) {
        for (size_t i = 0; i < Min(weights.size(), previous->BlendShapes().size()); ++i) {
            SetBlendShapeWeight(BlendShapeIndex(previous->BlendShapes()[i].name), weights[i]);
        }
    }
    const bool sameBones = previous && _mesh && std::ranges::equal(previous->BoneNames(), _mesh->BoneNames());
    // An emptied list is searched for again by `Bones`, which needs a skeleton; without one, the
    // bones given from outside stay.
    if (_skeleton && !sameBones) _bones.clear();
    ++_boneChanges;
    ReadySkin();
}

// An empty list stands for "not looked up yet". One entry goes in for each name, in the mesh's
// order, because the skin and the bind poses refer to bones by index.
const std::vector<Ref<SceneObject>>& SkinnedMeshRenderer::Bones() const {
    if (_bones.empty() && _skeleton && _mesh) {
        for (const std::string& name : _mesh->BoneNames()) _bones.push_back(_skeleton->Find("**/" + name));
    }
    return _bones;
}

float SkinnedMeshRenderer::BlendShapeWeight(int index) const {
    return index >= 0 && index < std::ssize(_weights) ? _weights[index] : 0;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    // An equal weight returns before the counter rises, so setting the same value every frame
    // causes no new bend.
    if (!_mesh || index < 0 || index >= std::ssize(_mesh->BlendShapes()) || weight == BlendShapeWeight(index)) return;
    _weights.resize(_mesh->BlendShapes().size());
    _weights[index] = weight;
    ++_weightChanges;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& result) {
    if (!_mesh) return result.Clear();
    Deform();
    MeshData baked = _mesh->Contents();
    VertexLayout layout;
    for (const VertexAttributeDescriptor& descriptor : baked.layout.Attributes()) {
        // This rests on the order of the enum: whatever it places from `BlendWeight` on is left
        // out of the baked mesh.
        if (descriptor.attribute < VertexAttribute::BlendWeight) layout.Add(descriptor);
    }
    baked.ChangeLayout(layout);
    for (const VertexAttributeDescriptor& descriptor : _deformed.Contents().layout.Attributes()) {
        baked.Write(descriptor.attribute, _deformed.Contents().ReadVec3(descriptor.attribute));
    }
    result.Apply(std::move(baked));
}

void SkinnedMeshRenderer::LayOutSkinAhead() const {
    if (_mesh) _mesh->GetSkin().LayOutAhead();
}

void SkinnedMeshRenderer::LetGoOfBentPose() {
    _deformed = Mesh();
    // Without this an unmoved pose would still match its stamp, and the emptied mesh would be
    // drawn.
    _deformedStamp = 0;
}

const Mesh* SkinnedMeshRenderer::ShapedRestPose() {
    if (!_mesh || std::ranges::all_of(_weights, [](float weight) { return weight == 0; })) return nullptr;
    // The 1 added at the end keeps a version and a count that are both 0 from giving 0, the value
    // `_shapedStamp` starts with.
    const uint64_t stamp = (_mesh->Version() ^ _weightChanges) * 0x100000001B3 + 1;
    // Only the device draws it, and it is worked out again from the weights whenever it is asked for, so it keeps
    // none of its vertices once the device has them: a face's pose for each detail level that has been drawn.
    if (!_shaped.HasMaker()) {
        _shaped.SetMaker([this](MeshData& data) {
            if (_mesh) _mesh->GetSkin().ApplyShapes(_mesh->BlendShapes(), _weights, data);
        });
    }
    if (std::exchange(_shapedStamp, stamp) != stamp) _shaped.MakeAgain();
    return &_shaped;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!_mesh) return {Owner().Position(), {}};
    const KnownBounds key{.mesh = _mesh.get(),
                          .meshVersion = _mesh->Version(),
                          .meshBounds = _mesh->BoundsVersion(),
                          .boneChanges = _boneChanges,
                          .moves = SceneMoveCount()};
    // Compares all but the bounds themselves; a field added to the key has to be added here too.
    const auto same = [&](const KnownBounds& known) {
        return known.mesh == key.mesh && known.meshVersion == key.meshVersion && known.meshBounds == key.meshBounds &&
               known.boneChanges == key.boneChanges && known.moves == key.moves;
    };
    if (!_knownBounds || !same(*_knownBounds)) {
        _knownBounds = key;
        _knownBounds->bounds = BoundsOfBones();
    }
    return _knownBounds->bounds;
}

// Joins a cube round each bone, wide enough for the vertices it moves, with the rest box if some
// vertices follow no bone. The limits start inside out, so the first box sets both.
Bounds SkinnedMeshRenderer::BoundsOfBones() const {
    const Skin& skin = _mesh->GetSkin();
    const std::vector<Ref<SceneObject>>& bones = Bones();
    Vec3 low(Infinity);
    Vec3 high(-Infinity);
    bool anyAtRest = skin.BoneReaches().empty();
    for (const Skin::Reach& reaching : skin.Reaches()) {
        const SceneObject* bone = reaching.bone < bones.size() ? bones[reaching.bone].Get() : nullptr;
        anyAtRest |= !bone;
        if (!bone) continue;
        // The largest scale axis counts, without its sign so that mirrored bones work: a reach of
        // 0.2 at scale (1, 2, -3) becomes 0.6.
        const float reach = reaching.reach * MaxComponent(Abs(bone->WorldScale()));
        low = Min(low, bone->Position() - reach);
        high = Max(high, bone->Position() + reach);
    }
    if (anyAtRest) {
        // Padded before it is transformed, so that the room left for blend shapes scales with the
        // object.
        const Bounds rest = _mesh->LocalBounds().Padded(skin.ShapeReach()).Transformed(Owner().LocalToWorld());
        low = Min(low, rest.Min());
        high = Max(high, rest.Max());
    }
    return Bounds::FromMinMax(low, high);
}

void SkinnedMeshRenderer::Submit(IDrawSink& sink, const RenderView&) {
    if (!_mesh) return;
    Deform();
    SubmitMesh(sink, *_mesh, Owner().LocalToWorld(), &_deformed);
}

void SkinnedMeshRenderer::SubmitAhead(IDrawSink& sink) const {
    // Bent or not, it is drawn with the same program; the bent copy is its own and made at its first draw.
    if (_mesh) SubmitMesh(sink, *_mesh, Owner().LocalToWorld());
}

// Needs a mesh. Multiplying after each value makes the order count, so two bones that swap places
// change the stamp.
uint64_t SkinnedMeshRenderer::PoseStamp() const {
    uint64_t stamp = _mesh->Version();
    const auto mix = [&stamp](uint64_t value) { stamp = (stamp ^ value) * 0x100000001B3; };
    mix(_weightChanges);
    mix(Owner().PoseVersion());
    for (const SceneObject* bone : Bones()) {
        // The id fills the upper half and the version the lower, so another bone with the same
        // version still differs. A missing bone mixes in 0 and keeps its place in the order.
        mix(bone ? static_cast<uint64_t>(bone->InstanceId()) << 32 | bone->PoseVersion() : 0);
    }
    return stamp;
}

void SkinnedMeshRenderer::Deform() {
    // Has to come before `FillPalette`, which reads `_bones` directly: the stamp asks `Bones`,
    // which fills a list that was cleared.
    const uint64_t stamp = PoseStamp();
    if (std::exchange(_deformedStamp, stamp) == stamp) return;
    FillPalette();
    _mesh->GetSkin().Deform(_palette, _mesh->BlendShapes(), _weights, _deformed.Edit());
}

void SkinnedMeshRenderer::FillPalette() {
    const std::span<const Mat4> bindPoses = _mesh->BindPoses();
    const Mat4 worldToLocal = Owner().WorldToLocal();
    _palette.assign(bindPoses.size(), Mat4(1));
    for (size_t i = 0; i < Min(bindPoses.size(), _bones.size()); ++i) {
        // Read from the right: from the mesh at rest into the bone's space, out to the world, and
        // back into this object's space. Missing bones keep the identity.
        if (_bones[i]) _palette[i] = worldToLocal * _bones[i]->LocalToWorld() * bindPoses[i];
    }
}

// Overwrites `_palette` but neither `_deformed` nor its stamp; `Deform` refills the palette before
// it bends, so the drawn pose is not disturbed.
bool SkinnedMeshRenderer::BendNear(Vec3 low, Vec3 high, Skin::NearBend& result) {
    if (!_mesh) return false;
    FillPalette();
    _mesh->GetSkin().BendNear(_palette, _mesh->BlendShapes(), _weights, Owner().LocalToWorld(), low, high, result);
    return true;
}

}  // namespace engine
