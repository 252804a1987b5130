#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/gl/DeviceCopy.h"
#include "engine/render/mesh/MeshData.h"

namespace engine {

class Skin;
struct AssetAddress;

/// A morph target. Only the vertices that it moves are listed, and each offset is kept in sixteen-bit steps of the
/// shape's largest: a face's hundreds of shapes in less than half the room of whole floats, to within a
/// 65,535th of how far the shape moves anything.
class BlendShape {
public:
    struct Delta {
        uint32_t vertex = 0;
        Vec3 position;
        Vec3 normal;
    };

    BlendShape() = default;
    BlendShape(std::string name, const std::vector<Delta>& deltas);

    /// Calls `visit(vertex, position, normal)` for each moved vertex, in the order given.
    template <class Visit>
    void ForEachDelta(Visit&& visit) const {
        for (const Packed& delta : _deltas) {
            visit(delta.vertex, Unpacked(delta.position, _positionStep), Unpacked(delta.normal, _normalStep));
        }
    }
    size_t DeltaCount() const { return _deltas.size(); }

    std::string name;

private:
    using Steps = std::array<int16_t, 3>;
    struct Packed {
        uint32_t vertex;
        Steps position;
        Steps normal;
    };

    static Vec3 Unpacked(const Steps& steps, float step) { return Vec3(steps[0], steps[1], steps[2]) * step; }

    std::vector<Packed> _deltas;
    float _positionStep = 0;
    float _normalStep = 0;
};

/// A run of a sub-mesh's triangles, in their order, with the box round them.
struct MeshPiece {
    SubMesh range;
    Bounds bounds;
};

/// Triangles that can be drawn. The data stays readable; it goes to the graphics device when the mesh is next drawn
/// after a change, so a mesh that is rebuilt every frame needs nothing special. Main thread only, but for snapshots.
class Mesh {
public:
    /// "models/props/bottle#cap" is the mesh of that node, "models/props/bottle" the model's first one, and
    /// "primitives#quad" (cube, sphere, cylinder, disc) one of `Primitives`.
    static Asset<Mesh> Load(const AssetAddress& address);

    Mesh();
    explicit Mesh(MeshData data, std::string name = {});

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The address of the model that it was read from, or nothing: where to look for the meshes that go with it.
    const std::string& ModelPath() const { return _modelPath; }
    void SetModelPath(std::string path) { _modelPath = std::move(path); }

    const MeshData& Contents() const { return *_data; }
    /// The data as it is now. Later changes leave it alone, so a worker may keep reading it.
    std::shared_ptr<const MeshData> Snapshot() const { return _data; }
    /// For a change in place, which reuses the memory. Do not keep the reference, and mind the bounds afterwards.
    MeshData& Edit();
    /// Replaces the data; the first form also recalculates the bounds.
    void Apply(MeshData data);
    void Apply(MeshData data, const Bounds& bounds);
    void Clear();

    int VertexCount() const { return _data->vertexCount; }
    int TriangleCount() const { return _data->IndexCount() / 3; }
    int SubMeshCount() const { return static_cast<int>(_data->subMeshes.size()); }
    bool Has(VertexAttribute attribute) const { return _data->layout.Has(attribute); }

    const Bounds& LocalBounds() const { return _bounds; }
    void SetLocalBounds(const Bounds& bounds) { SetBounds(bounds); }
    void RecalculateBounds() { SetBounds(_data->ComputeBounds()); }
    /// Differs whenever the bounds may have changed, and between any two meshes that are not untouched copies of each
    /// other: cheaper to compare than the bounds themselves.
    uint64_t BoundsVersion() const { return _boundsVersion; }

    /// For each bone, from the mesh's space to the bone's space at rest.
    std::span<const Mat4> BindPoses() const { return _bindPoses; }
    /// In the same order; empty unless the mesh came with them.
    std::span<const std::string> BoneNames() const { return _boneNames; }
    void SetBindPoses(std::vector<Mat4> poses, std::vector<std::string> boneNames = {});

    std::span<const BlendShape> BlendShapes() const;
    void SetBlendShapes(std::vector<BlendShape> shapes);
    /// -1 if there is none of that name.
    int BlendShapeIndex(std::string_view name) const;

    /// Made when it is first asked for after a change.
    const Skin& GetSkin() const;

    /// Triangles in a piece of a large sub-mesh, but for the last.
    static constexpr int PieceTriangles = 128;
    /// The sub-mesh cut into runs of `PieceTriangles`, for culling a large mesh a part at a time: a room's walls seen
    /// through a doorway, a ceiling over the whole hall. Empty for a sub-mesh of fewer than four such runs. Made when
    /// first asked for after a change.
    std::span<const MeshPiece> Pieces(int subMesh) const;

    /// Differs after every change, and between any two meshes that are not untouched copies of each other.
    uint64_t Version() const { return _version; }
    DeviceCopy& OnDevice() const { return _device; }

private:
    void Touch();
    void SetBounds(const Bounds& bounds) {
        _bounds = bounds;
        _boundsVersion = NextVersion();
    }

    std::string _name;
    std::string _modelPath;
    std::shared_ptr<MeshData> _data;
    Bounds _bounds;
    uint64_t _boundsVersion = NextVersion();
    std::vector<Mat4> _bindPoses;
    std::vector<std::string> _boneNames;
    mutable std::shared_ptr<const Skin> _skin;
    /// Every sub-mesh's pieces one after another, and where each sub-mesh's begin, for the data of `_piecesOf`.
    mutable std::vector<MeshPiece> _pieces;
    mutable std::vector<size_t> _firstPieces;
    mutable uint64_t _piecesOf = 0;
    std::shared_ptr<const std::vector<BlendShape>> _shapes;
    uint64_t _version = NextVersion();
    mutable DeviceCopy _device;
};

}  // namespace engine
