#pragma once

#include <atomic>
#include <mutex>

#include "engine/jobs/JobHandle.h"
#include "engine/render/mesh/Mesh.h"

namespace engine {

/// A mesh's vertices, laid out to be bent by bones and blend shapes. How far each bone reaches is worked out at once;
/// the vertices and their weights are laid out only when the mesh is first bent or shaped here, since most of the
/// crowd is bent on the graphics card and never is. Made and kept by the mesh, on the main thread.
class Skin {
public:
    explicit Skin(const Mesh& mesh);
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    /// For each bone, how far from it the vertices that it moves can lie; 0 if it moves none.
    std::span<const float> BoneReaches() const { return _boneReaches; }
    struct Reach {
        uint32_t bone;
        float reach;
    };
    /// The bones that move any vertex, in order, with their reaches: a guest's skin has some hundred bones, and most
    /// of them move none of its vertices.
    std::span<const Reach> Reaches() const { return _reaches; }
    /// The farthest that one blend shape moves a vertex.
    float ShapeReach() const { return _shapeReach; }

    /// Fills `result` with positions and normals. Texture coordinate 4, if it has three components, is a direction that
    /// turns with the normal. The palette has a matrix for each bind pose, and the weights run to 100.
    void Deform(std::span<const Mat4> palette, std::span<const BlendShape> shapes, std::span<const float> weights,
                MeshData& result) const;
    /// What `BendNear` gives, kept by the caller from one bend to the next so that its room is made once.
    struct NearBend {
        /// One for each triangle of the mesh's indices, in their order: whether it may come within the box.
        std::vector<uint8_t> triangles;
        /// A position for each vertex, in the space that the palette bends into. Those of the corners of the triangles
        /// that may come within the box are bent as `Deform` bends them, to the bit; the others are left as they were.
        std::vector<Vec3> positions;

        std::vector<uint8_t> bent;      ///< Of each vertex, whether this bend bends it.
        std::vector<uint32_t> corners;  ///< Those vertices.
        std::vector<uint8_t> groups;    ///< Of each group of triangles, whether it may come within the box.
        std::vector<Mat4> movers;       ///< Each bone that moves vertices, into the box's space.
    };
    /// For one who wants the few triangles of the bent mesh that lie near a place, as a brush does: finds those that
    /// may come within the box from `low` to `high` and bends only their corners' positions. `toBox` takes the space
    /// that the palette bends into to the box's. A triangle left out lies outside the box whatever the bend.
    void BendNear(std::span<const Mat4> palette, std::span<const BlendShape> shapes, std::span<const float> weights,
                  const Mat4& toBox, Vec3 low, Vec3 high, NearBend& result) const;
    /// The same, but for the bones: the rest pose with the shapes in it, for the graphics card to bend.
    void ApplyShapes(std::span<const BlendShape> shapes, std::span<const float> weights, MeshData& result) const;

    /// Has a worker lay the vertices out for bending, unless they are already or are being laid out, so that the
    /// first bend, as a bruise's first spot lands on a body, does not wait on this thread for it. The mesh's vertices
    /// are held meanwhile, and let go of again as the next bend begins if they were not held before.
    void LayOutAhead() const;
    bool IsLaidOutForBending() const { return _restReady && _influencesReady && _trianglesReady; }

    /// What the rest pose, the weights and the triangles' groups laid out so far take.
    size_t HeldBytes() const;

private:
    /// A vertex's bones, in sixteen bits: the weights of a skinned mesh are stored so in its file too.
    struct Influences {
        /// Falling, and adding up to `WholeWeight`; all 0 for a vertex that no bone moves.
        std::array<uint16_t, 4> weights{};
        std::array<uint16_t, 4> bones{};
    };
    static constexpr float WholeWeight = 65535;

    /// From a vertex's bone indices and weights.
    static Influences InfluencesOf(Vec4 boneIndices, Vec4 boneWeights, size_t boneCount);
    void MeasureReaches(const Mesh& mesh);
    void MeasureReaches(const Mesh& mesh, const MeshData& data);
    template <class LayOut>
    void ReadMesh(LayOut&& layOut) const;
    const std::vector<Vec3>& Rest() const;
    const std::vector<Influences>& AllInfluences() const;
    void LayOutRest(const MeshData& data) const;
    void LayOutInfluences(const MeshData& data) const;
    void LayOutForBending() const;
    void LayOutTriangles(const MeshData& data) const;
    /// Waits for the worker that lays the vertices out ahead, if one was asked to, and lets go of what it read.
    void FinishLayingOutAhead() const;

    /// The mesh that owns the skin, whose data the skin reads as it lays its vertices out.
    const Mesh& _mesh;
    size_t _boneCount = 0;
    VertexLayout _layout;
    size_t _vectorsPerVertex = 2;
    std::vector<float> _boneReaches;
    std::vector<Reach> _reaches;
    float _shapeReach = 0;
    /// Of each bone, and of the vertices that no bone moves, which come last: the farthest that one blend shape moves
    /// any vertex of its.
    std::vector<float> _shapeSlack;

    mutable std::once_flag _restLaidOut;
    mutable std::atomic<bool> _restReady = false;
    mutable std::vector<Vec3> _rest;
    mutable std::once_flag _influencesLaidOut;
    mutable std::atomic<bool> _influencesReady = false;
    mutable std::vector<Influences> _influences;

    /// For `BendNear`: the triangles in groups by the bones that move their corners, each group with the box round its
    /// corners in the rest pose. Up to 64 bones that move vertices are told apart; a mesh with more is always bent
    /// whole.
    struct Triangles {
        /// The bones that move any vertex, in the order met, by their places in the palette; the bone count stands for
        /// the vertices that no bone moves.
        std::vector<uint32_t> movers;
        struct Group {
            uint64_t movers;  ///< A bit for each of the movers of its triangles' corners.
            Vec3 low;
            Vec3 high;
            float shapeSlack;  ///< The farthest that a blend shape moves any of its corners.
        };
        std::vector<Group> groups;
        std::vector<uint32_t> groupOf;  ///< Of each triangle.
        std::vector<uint32_t> corners;  ///< Three for each triangle.
        bool whole = false;             ///< Bent whole: too many bones, or indices that are not whole triangles.
    };
    mutable std::once_flag _trianglesLaidOut;
    mutable std::atomic<bool> _trianglesReady = false;
    mutable Triangles _triangles;
    const Triangles& AllTriangles() const;

    /// The worker laying the vertices out ahead, the mesh's contents that it reads, and whether the mesh held them.
    struct Ahead {
        JobHandle job;
        std::shared_ptr<const MeshData> contents;
        bool wasHeld = false;
    };
    mutable Ahead _ahead;
};

}  // namespace engine
