#include "game/visuals/outline/OutlineNormals.h"

#include <bit>
#include <unordered_map>

#include "engine/base/Hash.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"

namespace fernwick {

namespace {

/// A sum of unit normals that is shorter than this is rounding noise.
constexpr float Cancelled = 1e-3f;

struct PositionHash {
    size_t operator()(const Vec3& position) const {
        uint64_t hash = 0;
        // Adding zero turns -0 into 0, which it equals.
        for (int axis = 0; axis < 3; ++axis) hash = CombineHashes(hash, std::bit_cast<uint32_t>(position[axis] + 0.0f));
        return hash;
    }
};

/// One outlined copy of a mesh while anything draws it, so that the renderers that shared the mesh share the copy:
/// thirty guests of a few bodies keep a few meshes, and the skinner still bends each body's crowd together.
Asset<Mesh> OutlinedCopyOf(const Asset<Mesh>& mesh) {
    struct Copy {
        std::weak_ptr<Mesh> source;
        std::weak_ptr<Mesh> copy;
    };
    static std::unordered_map<const Mesh*, Copy> copies;
    Copy& known = copies[mesh.get()];
    if (known.source.lock() == mesh) {
        if (Asset<Mesh> copy = known.copy.lock()) return copy;
    }
    auto copy = std::make_shared<Mesh>(*mesh);
    WriteOutlineNormals(*copy, VertexAttribute::TexCoord4);
    known = {mesh, copy};
    return copy;
}

/// A mesh that has the channel already keeps it as it is. Every mesh here can be read.
bool CanPrepareMesh(const Asset<Mesh>& sharedMesh) {
    return sharedMesh && !sharedMesh->Has(VertexAttribute::TexCoord4);
}

template <class Kind>
void GiveOwnMesh(Kind* renderer) {
    if (renderer && CanPrepareMesh(renderer->SharedMesh()))
        renderer->SetSharedMesh(OutlinedCopyOf(renderer->SharedMesh()));
}

}  // namespace

std::vector<Vec3> CreateOutlineNormals(const Mesh& mesh) {
    const std::vector<Vec3> positions = mesh.Contents().Positions();
    std::vector<Vec3> normals = mesh.Contents().Normals();
    normals.resize(positions.size());
    std::unordered_map<Vec3, Vec3, PositionHash> sums(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) sums[positions[i]] += normals[i];
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vec3 sum = sums[positions[i]];
        normals[i] = Length(sum) > Cancelled ? Normalized(sum) : Direction(mesh.LocalBounds().center, positions[i]);
    }
    return normals;
}

void WriteOutlineNormals(Mesh& mesh, VertexAttribute channel) {
    const std::vector<Vec3> normals = CreateOutlineNormals(mesh);
    mesh.Edit().Write(channel, normals);
}

void PrepareRendererForOutline(Renderer& renderer) {
    GiveOwnMesh(Cast<MeshRenderer>(&renderer));
    GiveOwnMesh(Cast<SkinnedMeshRenderer>(&renderer));
}

}  // namespace fernwick
