#pragma once

#include "engine/render/mesh/MeshData.h"
#include "game/core/Game.h"
#include "game/visuals/batcher/data/VertexAttributeFlags.h"

// The plain records that the batcher shares with its jobs.
namespace fernwick {

enum class BatchState {
    Undefined = -1,      ///< A group that has not been looked at yet.
    CannotBeBatched,     ///< An element draws itself; a group has nothing to draw.
    BatchedAndStatic,    ///< An element has rested long enough; a group's mesh is up to date.
    ReBatchingRequired,  ///< A group's mesh is being rebuilt.
};

/// What the rest test remembers of an element.
struct TransformBasedBatchSharedData {
    BatchState batchState = BatchState::CannotBeBatched;
    // The world pose when it last moved.
    Vec3 lastPosition;
    Quat lastRotation = IdentityRotation;
    Vec3 lastScale = Vector::One;
    float lastTime = 0;       ///< Game time of the last test.
    float remainingTime = 0;  ///< Seconds that it must still rest.
};

/// The part of a source mesh that is merged.
struct CustomMeshData {
    const MeshData* source = nullptr;  ///< A snapshot, which the maker of this record keeps alive.
    Bounds bounds;
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indicesCount = 0;
    VertexAttributeFlags availableAttributes = VertexAttributeFlags::Nothing;
};

/// One element of one merge.
struct BatchElementData {
    CustomMeshData meshData;
    Mat4 transform{1};  ///< Local to world.
    int batchIndex = 0;
    int groupIndex = 0;
    int elementIndex = 0;   ///< Within its group.
    int verticesStart = 0;  ///< In the merged mesh, like the next.
    int indicesStart = 0;
    BatchState batchState = BatchState::CannotBeBatched;
    /// Its vertices already lie at their place in the output, as the last merge wrote them: only its triangles are
    /// written.
    bool verticesKept = false;
};

/// One merged mesh.
struct BatchData {
    static constexpr int MostVerticesForShortIndices = 65534;

    IndexFormat IndicesFormat() const {
        return verticesCount > MostVerticesForShortIndices ? IndexFormat::UInt32 : IndexFormat::UInt16;
    }

    Mat4 parentTransform{1};       ///< From the world to the merged mesh's space.
    std::optional<Bounds> bounds;  ///< In that space; none before the first element is counted.
    VertexAttributeFlags availableAttributes = VertexAttributeFlags::Nothing;
    int verticesCount = 0;
    int indicesCount = 0;
    MeshData* output = nullptr;
};

struct ElementIndex {
    int groupIndex = 0;
    int elementIndex = 0;

    bool operator==(const ElementIndex&) const = default;
};

/// What a selector found in a group. Workers only ever set these to 1.
struct PerGroupResult {
    int needToReBatch = 0;
    int canBatchSomething = 0;
};

}  // namespace fernwick
