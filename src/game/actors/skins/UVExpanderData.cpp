/*
 * Copies a stored texture-coordinate set into one channel of a renderer's mesh, either when the
 * component wakes or when new data is handed to it. Both ways end in the same Apply, which finds
 * the mesh, checks the channel and the vertex count, and writes only if both fit.
 */
#include "game/actors/skins/UVExpanderData.h"

#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"

namespace fernwick {

void UVExpanderData::Describe(Schema<UVExpanderData>& schema) {
    schema.Extends<Record>()
        .Field("TargetUV", &UVExpanderData::TargetUV)
        .Field("Resolution", &UVExpanderData::Resolution)
        .Field("Uvs", &UVExpanderData::Uvs);
}

void UVExpanderData::SetUVs(int targetUV, std::vector<Vec2> uvs, int resolution) {
    TargetUV = targetUV;
    Uvs = std::move(uvs);
    Resolution = resolution;
}

void UVExpanderData::Apply(Renderer* renderer) const {
    Asset<Mesh> mesh;
    // A null renderer, or one of another kind, fails both casts and leaves the mesh empty, which
    // ends the call below.
    if (auto* plain = dynamic_cast<MeshRenderer*>(renderer)) mesh = plain->SharedMesh();
    if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) mesh = skinned->SharedMesh();
    if (!mesh || TargetUV < 0 || TargetUV > 7) return;
    MeshData& contents = mesh->Edit();
    // A set made for another mesh would tear this one apart.
    if (std::ssize(Uvs) != contents.vertexCount) {
        Log::Warning("The mesh '{}' has {} vertices, not the {} of its UV set", mesh->Name(), contents.vertexCount,
                     Uvs.size());
        return;
    }
    // Counts on the texture-coordinate attributes following one another: channel 2 is TexCoord0 +
    // 2. The range check above keeps the sum within the eight channels.
    contents.Write(static_cast<VertexAttribute>(static_cast<int>(VertexAttribute::TexCoord0) + TargetUV), Uvs);
}

void UVExpander::Describe(Schema<UVExpander>& schema) {
    schema.Field("data", &UVExpander::data)
        .Field("targetRenderer", &UVExpander::targetRenderer)
        .Field("accuracy", &UVExpander::accuracy)
        .Field("originUV", &UVExpander::originUV)
        .Field("targetUV", &UVExpander::targetUV)
        .Field("offsetMultiplier", &UVExpander::offsetMultiplier)
        .Field("resolution", &UVExpander::resolution);
}

void UVExpander::Awake() {
    if (data) data->Apply(targetRenderer.Get());
}

// The renderer serves this call alone; targetRenderer keeps its value, and Awake goes by that one.
void UVExpander::SetData(Renderer* renderer, Asset<UVExpanderData> uvData) {
    data = std::move(uvData);
    if (data) data->Apply(renderer);
}

}  // namespace fernwick
