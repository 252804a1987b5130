#pragma once

#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "simplify/SimplifierMesh.h"

namespace simplify {

/// What one call of the library gave back.
struct SimplifyResult {
    int indexCount = 0;
    float resultError = 0;
};

/// Makes a lower detail level of one mesh. The library only drops triangles and welds vertices; this adds the rest:
/// checking the source, compacting what survives, and carrying every channel, the skin and the blend shapes over.
/// The source is never changed. Debian's library knows neither attributes nor moving vertices (see the README).
class MeshSimplifierUtility {
public:
    static constexpr int AttributeCount = 13;             ///< Floats a vertex in the attribute stream.
    static constexpr int PositionStrideBytes = 12;        ///< Three floats.
    static constexpr int AttributeStrideBytes = 52;       ///< Thirteen floats.
    static constexpr unsigned SimplifyLockBorder = 1;     ///< Keeps border edges where they are.
    static constexpr unsigned SimplifySparse = 2;         ///< For a part of a big mesh.
    static constexpr unsigned SimplifyErrorAbsolute = 4;  ///< The error is in the mesh's units, not of its extent.

    /// None on any failure, which is logged as a warning.
    static std::optional<SimplifierMesh> SimplifyMesh(const SimplifierMesh* sourceMesh, float targetRatio,
                                                      float targetError, float normalWeight, float uvWeight,
                                                      float tangentWeight, float colorWeight, bool lockBorder,
                                                      bool sparse, bool errorAbsolute, bool useSimplifyWithUpdate,
                                                      bool recalculateNormals, float& resultError);
    /// Positions only: it may tear the mesh apart, but always reaches its target.
    static std::optional<SimplifierMesh> SimplifyMeshSloppy(const SimplifierMesh* sourceMesh, float targetRatio,
                                                            float targetError, bool recalculateNormals,
                                                            float& resultError);
    static bool IsNativeLibraryAvailable();

    static bool ValidateSourceMesh(const SimplifierMesh* mesh, std::string& error);
    static int CalculateTargetIndexCount(int indexCount, float ratio);
    static std::vector<uint32_t> ConvertToUIntIndices(std::span<const int> indices);
    static unsigned BuildOptionsBitmask(bool lockBorder, bool sparse, bool errorAbsolute);
    static std::array<float, AttributeCount> BuildAttributeWeights(float normalWeight, float uvWeight,
                                                                   float tangentWeight, float colorWeight);
    static std::vector<float> ExtractAttributes(const SimplifierMesh& mesh, int vertexCount);
    static bool IsColor32Format(const SimplifierMesh& mesh) { return !mesh.colors.empty() && mesh.colorsAre8Bit; }

    static SimplifyResult Simplify(std::span<uint32_t> destination, std::span<const uint32_t> indices,
                                   std::span<const Vec3> positions, std::span<const float> attributes,
                                   std::span<const float, AttributeCount> weights, int targetIndexCount,
                                   float targetError, unsigned options);
    /// Rewrites the indices in place; positions and attributes stay as they are, since this library cannot move them.
    static SimplifyResult SimplifyWithUpdate(std::vector<uint32_t>& indices, std::vector<Vec3>& positions,
                                             std::vector<float>& attributes,
                                             std::span<const float, AttributeCount> weights, int targetIndexCount,
                                             float targetError, unsigned options);
    static SimplifyResult SimplifySloppy(std::span<uint32_t> destination, std::span<const uint32_t> indices,
                                         std::span<const Vec3> positions, int targetIndexCount, float targetError);

    static SimplifierMesh BuildSimplifiedMesh(const SimplifierMesh& source,
                                              std::span<const uint32_t> simplifiedIndicesBuffer,
                                              int simplifiedIndexCount, bool recalculateNormals);
    static SimplifierMesh BuildSimplifiedMeshFromUpdated(const SimplifierMesh& source,
                                                         std::span<const Vec3> updatedPositions,
                                                         std::span<const float> updatedAttributes,
                                                         std::span<const uint32_t> simplifiedIndicesBuffer,
                                                         int simplifiedIndexCount, bool recalculateNormals);
    static void CopyRemappedBlendShapes(const SimplifierMesh& source, SimplifierMesh& destination,
                                        const std::vector<int>& usedSourceIndices);

    /// None when the source is empty or shorter than a kept index.
    template <class T>
    static std::optional<std::vector<T>> RemapArray(std::span<const T> source, const std::vector<int>& usedIndices) {
        if (source.empty()) return std::nullopt;
        std::vector<T> result;
        result.reserve(usedIndices.size());
        for (const int index : usedIndices) {
            if (index < 0 || index >= std::ssize(source)) return std::nullopt;
            result.push_back(source[index]);
        }
        return result;
    }

private:
    struct Compacted {
        std::vector<uint32_t> indices;  ///< Rewritten to the new numbers.
        std::vector<int> used;          ///< The source vertex of each new one.
    };
    static Compacted CompactVertices(const SimplifierMesh& source, std::span<const uint32_t> indices, int count);
    static void CopyChannels(const SimplifierMesh& source, const std::vector<int>& used, SimplifierMesh& result);
    static void Finish(const SimplifierMesh& source, Compacted compacted, bool recalculateNormals,
                       SimplifierMesh& result);
};

}  // namespace simplify
