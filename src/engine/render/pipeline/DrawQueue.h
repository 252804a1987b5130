#pragma once

#include <memory>
#include <vector>

#include "engine/render/mesh/Mesh.h"
#include "engine/render/pipeline/DrawCall.h"

namespace engine {

class LightSelector;
namespace gl {
class Device;
}

/// The draws of one picture, put in order. Within a queue and sorting order, opaque ones go roughly from near to far,
/// which spares shading what is hidden, and by material; the others go from far to near, and otherwise as they came.
/// Opaque copies of one mesh that come close together in the order and are lit alike are drawn as one, instanced; and
/// draws that follow each other in the order, of a shader that reads nothing of an object but where its vertices are,
/// as one draw of their meshes laid out in the world.
class DrawQueue final : public IDrawSink {
public:
    void Begin(Vec3 eye);
    /// Holds for the draws that follow. The kind names them in the counts by kind, and must outlive the queue's flush.
    void BeginRenderer(const Bounds& bounds, int sortingOrder, uint32_t hiddenSubMeshes = 0,
                       std::string_view kind = {});
    void Draw(const DrawCall& draw) override;
    /// Of the draws of `mesh` that the renderer has handed over since `BeginRenderer`, keeps only the pieces of the
    /// mesh (`Mesh::Pieces`) whose boxes, in the world, `mayShow` passes, and leaves out a draw that keeps none. With
    /// an eye, the pieces of a draw whose back faces are culled that turn only their backs to it are left out too.
    template <typename MayShow>
    void CullPieces(const Mesh& mesh, MayShow mayShow, const Vec3* eye = nullptr);
    void Sort();

    /// Carries out the draws that are left, up to and including those of this queue.
    void Flush(int lastQueue, gl::Device& device, const LightSelector& lights);

    /// Whether the draw, met again with the same mesh and material, may be drawn with the others as copies of one
    /// mesh in one draw, with the shader's keyword INSTANCED.
    static bool MayGoAsCopies(const DrawCall& call, gl::Device& device);

private:
    struct Entry {
        DrawCall call;
        Bounds bounds;
        std::string_view kind;
        size_t firstInstance = 0;
        size_t instanceCount = 0;
        size_t firstPiece = 0;
        size_t pieceCount = 0;
        bool unseen = false;  ///< None of its pieces may be seen.
        bool drawn = false;   ///< Drawn already, as a copy in an earlier draw.
    };
    struct Key {
        int queue = 0;
        int sortingOrder = 0;
        int shell = 0;
        int material = 0;
        float distance = 0;
        int entry = 0;

        auto operator<=>(const Key&) const = default;
    };

    static bool CanMerge(const Entry& first, const Entry& next);
    static bool CullsBackFaces(const DrawCall& call);
    /// Gathers the instances of the entry, and of those after it that can share its draw.
    std::span<const DrawInstance> TakeInstances(const Entry& first);
    /// Whether a plain draw may be drawn as a copy of a mesh in one draw with others.
    static bool MayCopy(const Entry& entry, gl::Device& device);
    /// Gathers the opaque plain draws soon after the entry that draw the same as it does but elsewhere, and that one
    /// draw of them all would light as each is lit alone, as copies of its mesh; the box takes them all in.
    std::span<const DrawInstance> TakeCopies(Entry& first, gl::Device& device, const LightSelector& lights,
                                             Bounds& bounds);
    /// Whether a plain draw may be laid out in the world in one draw with others (`Shader::JoinsObjects`).
    static bool MayJoin(const Entry& entry);
    /// Lays out the meshes of the draws right after the entry that draw as it does, its material with the same values,
    /// in the world as one mesh, and makes the entry's draw that of it; the box takes them all in.
    void JoinObjects(Entry& first, Bounds& bounds);

    Vec3 _eye;
    Bounds _bounds;
    int _sortingOrder = 0;
    uint32_t _hiddenSubMeshes = 0;
    std::string_view _kind;
    size_t _rendererEntries = 0;  ///< The first entry of the renderer of `BeginRenderer`.
    std::vector<Entry> _entries;
    std::vector<Key> _keys;
    std::vector<DrawInstance> _instances;
    std::vector<DrawInstance> _merged;
    std::vector<Entry*> _copies;
    std::vector<const Entry*> _passed;
    std::vector<SubMesh> _pieces;
    std::vector<Entry*> _joining;
    std::vector<std::unique_ptr<Mesh>> _joined;  ///< Kept from picture to picture, with the memory they hold.
    size_t _joinedUsed = 0;
    size_t _next = 0;
};

template <typename MayShow>
void DrawQueue::CullPieces(const Mesh& mesh, MayShow mayShow, const Vec3* eye) {
    for (size_t i = _rendererEntries; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        const DrawCall& call = entry.call;
        if (call.mesh != &mesh || entry.instanceCount > 0 || entry.pieceCount > 0 || call.range || call.deformed ||
            call.gpuSkinning) {
            continue;
        }
        const std::span<const MeshPiece> pieces = mesh.Pieces(call.subMesh);
        if (pieces.empty()) continue;
        const size_t first = _pieces.size();
        size_t kept = 0;
        // A mirrored draw turns its front the other way round on the screen, and the device with it, so in the mesh's
        // own space the front stays on the same side.
        const bool backsCulled = eye && CullsBackFaces(call);
        const Vec3 ownEye = backsCulled ? Vec3(glm::inverse(call.transform) * Vec4(*eye, 1)) : Vec3();
        for (const MeshPiece& piece : pieces) {
            if (backsCulled && piece.FacesAwayFrom(ownEye)) continue;
            if (!mayShow(piece.bounds.Transformed(call.transform))) continue;
            ++kept;
            // Pieces that follow each other in the index list are drawn as one run.
            if (_pieces.size() > first &&
                _pieces.back().firstIndex + _pieces.back().indexCount == piece.range.firstIndex) {
                _pieces.back().indexCount += piece.range.indexCount;
            } else {
                _pieces.push_back(piece.range);
            }
        }
        if (kept == pieces.size()) {
            _pieces.resize(first);
        } else {
            entry.unseen = kept == 0;
            entry.firstPiece = first;
            entry.pieceCount = _pieces.size() - first;
        }
    }
}

}  // namespace engine
