#pragma once

#include <array>
#include <functional>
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
    /// Every triangle of the piece faces within `spread` radians of this, its front being the side from which its
    /// corners go round anticlockwise; none when they face too many ways for the piece ever to face wholly away.
    Vec3 facing{0};
    float spread = 0;

    /// Whether an eye there, in the mesh's own space, sees the back of every triangle of the piece, so that none of it
    /// is drawn where back faces are culled. Never when in doubt.
    bool FacesAwayFrom(Vec3 eye) const;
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

    /// Read again from the model's file if it was let go. Main thread only for such a mesh.
    const MeshData& Contents() const;
    /// The data as it is now. Later changes leave it alone, so a worker may keep reading it.
    std::shared_ptr<const MeshData> Snapshot() const;
    /// For a change in place, which reuses the memory. Do not keep the reference, and mind the bounds afterwards.
    MeshData& Edit();
    /// Replaces the data; the first form also recalculates the bounds.
    void Apply(MeshData data);
    void Apply(MeshData data, const Bounds& bounds);
    void Clear();

    /// These are kept while the data is let go, for what draws the mesh.
    int VertexCount() const { return _data ? _data->vertexCount : _outline.vertexCount; }
    int IndexCount() const { return _data ? _data->IndexCount() : _outline.indexCount; }
    int TriangleCount() const { return IndexCount() / 3; }
    const VertexLayout& Layout() const { return _data ? _data->layout : _outline.layout; }
    IndexFormat GetIndexFormat() const { return _data ? _data->indexFormat : _outline.indexFormat; }
    std::span<const SubMesh> SubMeshes() const { return _data ? _data->subMeshes : _outline.subMeshes; }
    int SubMeshCount() const { return static_cast<int>(SubMeshes().size()); }
    bool Has(VertexAttribute attribute) const { return Layout().Has(attribute); }

    /// Where the data can be read again for as long as it is as it was read: a glTF file and its mesh's number there.
    void SetSource(std::string file, int index);
    bool ReadsAgainFromFile() const { return !_file.empty(); }
    /// For a mesh that only the graphics device draws and that its owner can work out again whenever it is asked, as
    /// a face's blend shapes laid into its rest pose: the vertices go once the device has them, their memory kept for
    /// the next such mesh, and MAKE fills the data again when anything asks for it. A copy of the mesh has no maker.
    void SetMaker(std::function<void(MeshData&)> make) { _maker.make = std::move(make); }
    bool HasMaker() const { return _maker.make != nullptr; }
    /// Fills the data from the maker now, in the room of what was let go, for a change to what it is made from.
    void MakeAgain();
    /// Lets the vertices and indices go when nothing else holds them and they are still those of the file, or the mesh
    /// has a maker, which gives them again when they are next asked for: for when the graphics device has its own copy.
    void LetGoOfContents() const;
    bool HoldsContents() const { return _data != nullptr; }

    const Bounds& LocalBounds() const { return _bounds; }
    void SetLocalBounds(const Bounds& bounds) { SetBounds(bounds); }
    void RecalculateBounds() { SetBounds(Contents().ComputeBounds()); }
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

    /// Made when it is first asked for after a change. A copy of the mesh makes its own.
    const Skin& GetSkin() const;

    /// Triangles in a piece of a large sub-mesh at most.
    static constexpr int PieceTriangles = 128;
    /// The sub-mesh cut into runs of up to `PieceTriangles`, for culling a large mesh a part at a time: a room's walls
    /// seen through a doorway, a ceiling over the whole hall, the back of the bar seen from the hall. A run ends early
    /// where the surface turns away from the run's first triangle. Empty for a sub-mesh of fewer than four full runs.
    /// Made when first asked for after a change.
    std::span<const MeshPiece> Pieces(int subMesh) const;

    /// Differs after every change, and between any two meshes that are not untouched copies of each other.
    uint64_t Version() const { return _version; }
    DeviceCopy& OnDevice() const { return _device; }

private:
    /// What draws need of data that was let go.
    struct Outline {
        VertexLayout layout;
        int vertexCount = 0;
        int indexCount = 0;
        IndexFormat indexFormat = IndexFormat::UInt16;
        std::vector<SubMesh> subMeshes;
    };
    /// The maker works for the mesh's owner, so a copy starts without one.
    struct MakerSlot {
        MakerSlot() = default;
        MakerSlot(const MakerSlot&) {}
        MakerSlot& operator=(const MakerSlot&) {
            make = nullptr;
            return *this;
        }
        std::function<void(MeshData&)> make;
    };
    /// A skin points back at its mesh, so a copy or a moved mesh starts without one.
    struct SkinSlot {
        SkinSlot() = default;
        SkinSlot(const SkinSlot&) {}
        SkinSlot& operator=(const SkinSlot&) {
            skin.reset();
            return *this;
        }
        std::shared_ptr<const Skin> skin;
    };

    void ReadAgain() const;
    void Touch();
    void SetBounds(const Bounds& bounds) {
        _bounds = bounds;
        _boundsVersion = NextVersion();
    }

    std::string _name;
    std::string _modelPath;
    /// Null while let go.
    mutable std::shared_ptr<MeshData> _data;
    mutable Outline _outline;
    std::string _file;
    int _fileMesh = -1;
    MakerSlot _maker;
    /// What a made mesh's data was, its vertices let go, for its next making.
    mutable std::shared_ptr<MeshData> _idle;
    Bounds _bounds;
    uint64_t _boundsVersion = NextVersion();
    std::vector<Mat4> _bindPoses;
    std::vector<std::string> _boneNames;
    mutable SkinSlot _skin;
    /// Every sub-mesh's pieces one after another, and where each sub-mesh's begin, for the data of `_piecesOf`.
    mutable std::vector<MeshPiece> _pieces;
    mutable std::vector<size_t> _firstPieces;
    mutable uint64_t _piecesOf = 0;
    std::shared_ptr<const std::vector<BlendShape>> _shapes;
    uint64_t _version = NextVersion();
    mutable DeviceCopy _device;
};

}  // namespace engine
