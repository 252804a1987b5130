#pragma once

#include "game/actors/skinner/KqSkinnedMeshRenderer.h"

namespace engine {
class CommandBuffer;
}  // namespace engine

namespace fernwick {

/// The far crowd, drawn together: of the renderers that a view shows, those that share draws are gathered into
/// batches that look alike and that one draw lights as it would light each alone, and each batch of two or more is
/// drawn as one mesh, its members' meshes laid end to end, each vertex tinted with its wearer's colours and pointing at
/// its wearer's bones in the skinner's buffer. The merged meshes are kept while they are drawn.
class SharedCrowd {
public:
    /// Once a frame, before the first view that draws: forgets the meshes that have not been drawn for a while.
    void StartFrame(int frame);
    /// Gathers those of the renderers in view that share draws into batches, and marks those of the batches of two
    /// or more as drawn together.
    void Gather(const StaticList<KqSkinnedMeshRenderer>& renderers, const std::vector<bool>& inView);
    /// A view that draws none.
    void ForgetView() {
        _renderers = 0;
        _drawCount = 0;
    }
    bool IsDrawnTogether(int slot) const { return _drawnTogether[static_cast<size_t>(slot)]; }
    /// Draws the batches of the last `Gather`; `boneOffsets` holds where each renderer's bones begin in the buffer.
    void Draw(CommandBuffer& commands, const StaticList<KqSkinnedMeshRenderer>& renderers,
              const std::vector<int>& boneOffsets);

    /// Of the last view gathered: how many renderers were drawn together, in how many draws.
    int Renderers() const { return _renderers; }
    int Draws() const { return _drawCount; }

private:
    /// What one wearer brought to a shared mesh.
    struct Part {
        uint64_t meshVersion = 0;
        int boneOffset = 0;
        std::array<Color, 3> tints;  ///< Of its skin, hair and eyes.
        Asset<engine::Mesh> mesh;

        bool operator==(const Part& other) const {
            return meshVersion == other.meshVersion && boneOffset == other.boneOffset && tints == other.tints;
        }
    };
    /// Renderers drawn together: their meshes one after another.
    struct Merged {
        std::vector<Part> parts;
        Asset<engine::Mesh> mesh;
        int lastUsed = 0;
    };
    /// Renderers that one draw shows.
    struct Batch {
        std::vector<int> slots;
        Bounds bounds;
    };

    std::span<const Batch> Batches() const { return std::span(_batches).first(static_cast<size_t>(_drawCount)); }
    void DrawBatch(CommandBuffer& commands, const StaticList<KqSkinnedMeshRenderer>& renderers,
                   const std::vector<int>& boneOffsets, const Batch& batch);
    engine::Mesh& MeshOf(std::span<const Part> parts);

    std::vector<bool> _drawnTogether;  ///< For each renderer: whether this view draws it with others.
    std::vector<Bounds> _restBounds;   ///< For each renderer that shares draws: its box as a draw of its own.
    /// Kept from view to view with their lists' room; the first `_drawCount` are the last view's.
    std::vector<Batch> _batches;
    std::vector<Merged> _meshes;
    std::vector<Part> _parts;
    int _renderers = 0;
    int _drawCount = 0;
    int _frame = -1;
};

}  // namespace fernwick
