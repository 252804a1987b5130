#include "game/visuals/batcher/SingleMeshBatch.h"

#include <thread>

namespace fernwick {

using namespace engine;

namespace {

constexpr int MostVerticesForShortIndices = 65534;

const std::thread::id MainThread = std::this_thread::get_id();

VertexAttributeDescriptor StoredForm(VertexAttribute attribute, int dimension, const SingleBatchConfig& config) {
    const bool half =
        attribute == VertexAttribute::Position ? config.compressAllAttributes : config.batchSimplifiedMesh;
    switch (attribute) {
        case VertexAttribute::Color: return {attribute, VertexFormat::UNorm8, 4};
        case VertexAttribute::Position:
        case VertexAttribute::Normal: dimension = half ? 4 : 3; break;
        default: break;
    }
    return {attribute, half ? VertexFormat::Float16 : VertexFormat::Float32, dimension};
}

/// Every attribute that any of the meshes has in its first stream, but for those of skinning.
VertexLayout LayoutFor(std::span<const Asset<Mesh>> meshes, const SingleBatchConfig& config) {
    const VertexAttribute last = config.batchOnlyBaseAttributes ? VertexAttribute::Normal : VertexAttribute::TexCoord7;
    VertexLayout layout;
    for (int index = 0; index <= static_cast<int>(last); ++index) {
        const auto attribute = static_cast<VertexAttribute>(index);
        int dimension = attribute <= VertexAttribute::Normal ? 3 : 0;
        for (const Asset<Mesh>& mesh : meshes) {
            const VertexAttributeDescriptor* own = mesh->Contents().layout.Find(attribute);
            if (own && own->stream == 0) dimension = Max(dimension, own->dimension);
        }
        if (dimension > 0) layout.Add(StoredForm(attribute, dimension, config));
    }
    return layout;
}

void AppendVertices(const MeshData& source, const Mat4& placement, int firstVertex, MeshData& merged) {
    const Mat4 forNormals = glm::transpose(Inverse(placement));
    for (const VertexAttributeDescriptor& descriptor : merged.layout.Attributes()) {
        const VertexAttribute attribute = descriptor.attribute;
        for (int vertex = 0; vertex < source.vertexCount; ++vertex) {
            Vec4 value = source.Get(attribute, vertex);
            if (attribute == VertexAttribute::Position) value = {TransformPoint(placement, value), 1};
            if (attribute == VertexAttribute::Normal) value = {Normalized(TransformVector(forNormals, value)), 0};
            if (attribute == VertexAttribute::Tangent) value = {Normalized(TransformVector(placement, value)), value.w};
            merged.Set(attribute, firstVertex + vertex, value);
        }
    }
}

void AppendTriangles(const MeshData& source, const Mat4& placement, int firstVertex, std::vector<uint32_t>& indices) {
    const bool mirrored = glm::determinant(Mat3(placement)) < 0;
    for (int first = 0; first + 2 < source.IndexCount(); first += 3) {
        for (const int corner : {0, mirrored ? 2 : 1, mirrored ? 1 : 2}) {
            indices.push_back(firstVertex + source.Index(first + corner));
        }
    }
}

}  // namespace

void SingleBatchConfig::Validate() const {
    if (compressAllAttributes && !batchSimplifiedMesh) {
        throw std::invalid_argument("Compressing Vertex Position attribute without simplified mesh is not supported");
    }
}

void CreateSingleMeshBatch(std::span<const Asset<Mesh>> meshes, std::span<const Mat4> transforms,
                           const Mat4& worldToParent, size_t batchSize, Mesh& resultMesh,
                           const SingleBatchConfig& config) {
    if (std::this_thread::get_id() != MainThread) {
        throw std::invalid_argument("CreateSingleMeshBatch was called from non-main thread.");
    }
    meshes = meshes.first(Min(batchSize, meshes.size()));
    if (transforms.size() < meshes.size()) throw std::invalid_argument("Each mesh to be merged needs a matrix");
    int vertexCount = 0;
    for (const Asset<Mesh>& mesh : meshes) {
        if (!mesh || mesh->VertexCount() == 0) return;
        vertexCount += mesh->VertexCount();
    }

    MeshData merged;
    merged.AllocateVertices(LayoutFor(meshes, config), vertexCount);
    std::vector<uint32_t> indices;
    int firstVertex = 0;
    for (size_t i = 0; i < meshes.size(); ++i) {
        const Mat4 placement = worldToParent * transforms[i];
        AppendVertices(meshes[i]->Contents(), placement, firstVertex, merged);
        AppendTriangles(meshes[i]->Contents(), placement, firstVertex, indices);
        firstVertex += meshes[i]->VertexCount();
    }
    if (vertexCount > MostVerticesForShortIndices) {
        merged.AllocateIndices(IndexFormat::UInt32, static_cast<int>(indices.size()));
        std::ranges::copy(std::as_bytes(std::span(indices)), merged.indices.begin());
    } else {
        merged.SetIndices(indices);
    }
    resultMesh.Apply(std::move(merged));
}

}  // namespace fernwick
