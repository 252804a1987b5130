/*
 * Turns a source mesh into a lower detail copy in four stages: check the source, flatten its
 * sub-meshes into one index list, let meshoptimizer pick the surviving triangles, then rebuild a
 * mesh from the vertices those still use. SimplifyMesh and SimplifyMeshSloppy run the whole chain
 * and turn exceptions from the later stages into a warning and an empty result. The stages between
 * them hold no shared state and throw when their input does not fit. What ties the rebuild
 * together is the list of used source vertices: CompactVertices makes it, and every channel and
 * blend shape is then remapped through that same list so they stay aligned.
 */
#include "simplify/MeshSimplifierUtility.h"

#include <meshoptimizer.h>

#include "engine/base/Log.h"

namespace simplify {
namespace {

using engine::Log::Warning;

// With 65535 vertices the highest index is 65534, so the 16-bit value 65535 never appears as a
// vertex number. One vertex more switches the mesh to 32-bit indices.
constexpr int MostShortIndexedVertices = 65535;
// Compared with a squared length, so it stands for a length of 0.001. Shorter vectors are left
// alone, because dividing by a length near zero would blow them up.
constexpr float SmallestSquaredLength = 1e-6f;

// Joins the sub-meshes in order. The borders between them are not recorded, which is why a
// simplified mesh comes out with a single sub-mesh.
std::vector<uint32_t> AllIndices(const SimplifierMesh& mesh) {
    std::vector<uint32_t> indices;
    for (const auto& subMesh : mesh.subMeshes) indices.insert(indices.end(), subMesh.begin(), subMesh.end());
    return indices;
}

size_t IndexCount(const SimplifierMesh& mesh) {
    size_t count = 0;
    for (const auto& subMesh : mesh.subMeshes) count += subMesh.size();
    return count;
}

// The library asserts, and so ends the program, on an index past the vertices: find it first.
void CheckIndices(std::span<const uint32_t> indices, size_t vertexCount) {
    for (const uint32_t index : indices) {
        if (index >= vertexCount) throw std::runtime_error(fmt::format("Source index {} is out of range.", index));
    }
}

// This library's simplifier aborts on every option but the border lock. An absolute error is made relative by the
// mesh's extent instead, which is what the newer flag does inside.
struct LibraryOptions {
    unsigned flags = 0;
    float errorScale = 1;  ///< Multiplies a relative error into the caller's units.
};

// Passes on only the border bit; the sparse bit is dropped here and changes nothing further on.
// The absolute bit becomes a scale instead: options 5 (1 + 4) give flags 1 and an errorScale equal
// to the mesh's largest extent. Without that bit the scale stays 1, and errors pass through
// unchanged.
LibraryOptions ToLibrary(unsigned options, std::span<const Vec3> positions) {
    LibraryOptions result{options & MeshSimplifierUtility::SimplifyLockBorder};
    if (options & MeshSimplifierUtility::SimplifyErrorAbsolute) {
        result.errorScale =
            meshopt_simplifyScale(&positions.data()->x, positions.size(), MeshSimplifierUtility::PositionStrideBytes);
    }
    return result;
}

// The inverse of the scaling that Simplify applies to the returned error. With an extent of 10, an
// absolute limit of 0.5 goes in as 0.05, and a returned 0.03 comes out as 0.3. A mesh whose points
// all coincide has extent 0, so the error is passed as it is rather than divided by zero.
float ToRelative(float error, const LibraryOptions& options) {
    return options.errorScale > 0 ? error / options.errorScale : error;
}

// What an 8-bit channel can hold.
Vec4 ToBytes(Vec4 color) {
    // Snaps each component to the nearest of 256 steps but keeps it as a float: 0.25 becomes
    // 64/255, about 0.251, and 1.2 is clamped to 1 first.
    Vec4 result;
    for (int i = 0; i < 4; ++i) result[i] = engine::Round(engine::Clamp01(color[i]) * 255.0f) / 255.0f;
    return result;
}

// A channel counts only if it has exactly one entry per vertex. An empty one is refused even for a
// count of 0, so true always means there is something to read.
bool HasFull(const auto& channel, size_t count) { return !channel.empty() && channel.size() == count; }

// Returns a copy of the whole mesh, so the caller's pointer is not needed after this. The prefix
// in `skipped` tells the log which of the two entry points refused the mesh.
std::optional<SimplifierMesh> Validated(const SimplifierMesh* mesh, std::string_view skipped) {
    std::string error;
    if (!MeshSimplifierUtility::ValidateSourceMesh(mesh, error)) {
        Warning("{}{}", skipped, error);
        return std::nullopt;
    }
    return *mesh;
}

}  // namespace

// The order matters: the null test must come before anything reads the mesh, and the first failing
// test decides the message. `error` is written only on failure. Index values are not looked at
// here; CheckIndices does that later.
bool MeshSimplifierUtility::ValidateSourceMesh(const SimplifierMesh* mesh, std::string& error) {
    if (!mesh) {
        error = "Please select a mesh.";
    } else if (!mesh->readable) {
        error = "Selected mesh is not readable. Enable Read/Write on the source mesh import settings.";
    } else if (mesh->positions.empty()) {
        error = "Selected mesh has no vertices.";
    } else if (IndexCount(*mesh) < 3) {
        error = "Selected mesh has no triangle indices.";
    } else if (IndexCount(*mesh) % 3 != 0) {
        error = "Mesh triangle index count is not divisible by 3.";
    } else {
        return true;
    }
    return false;
}

// Rounds down to whole triangles and then keeps at least one: 100 indices at ratio 0.5 give 50,
// then 48, while ratio 0 gives 3. A ratio outside 0 to 1 is clamped. Below 3 indices there is no
// triangle to keep, and Clamp would get a lower limit above its upper one, so that case skips it.
int MeshSimplifierUtility::CalculateTargetIndexCount(int indexCount, float ratio) {
    const int target = static_cast<int>(std::floor(engine::Clamp01(ratio) * static_cast<float>(indexCount)));
    const int whole = target / 3 * 3;
    return indexCount < 3 ? whole : engine::Clamp(whole, 3, indexCount);
}

// Negative values wrap instead of failing: -1 becomes 4294967295, which CheckIndices then rejects
// as out of range.
std::vector<uint32_t> MeshSimplifierUtility::ConvertToUIntIndices(std::span<const int> indices) {
    return {indices.begin(), indices.end()};
}

unsigned MeshSimplifierUtility::BuildOptionsBitmask(bool lockBorder, bool sparse, bool errorAbsolute) {
    return (lockBorder ? SimplifyLockBorder : 0) | (sparse ? SimplifySparse : 0) |
           (errorAbsolute ? SimplifyErrorAbsolute : 0);
}

// One weight for each float of the attribute stream, in the order ExtractAttributes writes it: 3
// for the normal, 2 for the UV, 4 for the tangent, 4 for the colour, 13 in all. Change both
// together, along with the offsets read in BuildSimplifiedMeshFromUpdated.
std::array<float, MeshSimplifierUtility::AttributeCount> MeshSimplifierUtility::BuildAttributeWeights(
    float normalWeight, float uvWeight, float tangentWeight, float colorWeight) {
    return {normalWeight,  normalWeight,  normalWeight, uvWeight,    uvWeight,    tangentWeight, tangentWeight,
            tangentWeight, tangentWeight, colorWeight,  colorWeight, colorWeight, colorWeight};
}

std::vector<float> MeshSimplifierUtility::ExtractAttributes(const SimplifierMesh& mesh, int vertexCount) {
    const size_t count = static_cast<size_t>(vertexCount);
    // A channel of the wrong length is treated as missing and filled with defaults, so the stream
    // has the same layout for every mesh.
    const bool normals = HasFull(mesh.normals, count), uvs = HasFull(mesh.uvs[0], count);
    const bool tangents = HasFull(mesh.tangents, count), colors = HasFull(mesh.colors, count);
    std::vector<float> stream;
    stream.reserve(count * AttributeCount);
    for (size_t i = 0; i < count; ++i) {
        // Missing data becomes zeros, except for colour, whose alpha defaults to 1. Only x and y
        // of the first UV set go in; z and w are not part of the stream.
        const Vec3 n = normals ? mesh.normals[i] : Vec3(0);
        const Vec4 uv = uvs ? mesh.uvs[0][i] : Vec4(0);
        const Vec4 t = tangents ? mesh.tangents[i] : Vec4(0);
        const Vec4 c = colors ? mesh.colors[i] : Vec4(0, 0, 0, 1);
        stream.insert(stream.end(), {n.x, n.y, n.z, uv.x, uv.y, t.x, t.y, t.z, t.w, c.x, c.y, c.z, c.w});
    }
    return stream;
}

// The attribute stream and the weights are left unnamed because the library call takes positions
// only, so they have no influence on which triangles go. Throws on a bad index or a short
// destination.
SimplifyResult MeshSimplifierUtility::Simplify(std::span<uint32_t> destination, std::span<const uint32_t> indices,
                                               std::span<const Vec3> positions, std::span<const float>,
                                               std::span<const float, AttributeCount>, int targetIndexCount,
                                               float targetError, unsigned options) {
    CheckIndices(indices, positions.size());
    // The library may use the destination up to the full source length while it works, whatever
    // the target is, so room for the target count alone is not enough.
    if (destination.size() < indices.size()) throw std::runtime_error("The destination is shorter than the source.");
    const LibraryOptions library = ToLibrary(options, positions);
    SimplifyResult result;
    result.indexCount = static_cast<int>(meshopt_simplify(
        destination.data(), indices.data(), indices.size(), &positions.data()->x, positions.size(), PositionStrideBytes,
        static_cast<size_t>(targetIndexCount), ToRelative(targetError, library), library.flags, &result.resultError));
    // Brings the error back to the units the caller chose; the scale is 1 for relative errors.
    result.resultError *= library.errorScale;
    return result;
}

SimplifyResult MeshSimplifierUtility::SimplifyWithUpdate(std::vector<uint32_t>& indices, std::vector<Vec3>& positions,
                                                         std::vector<float>& attributes,
                                                         std::span<const float, AttributeCount> weights,
                                                         int targetIndexCount, float targetError, unsigned options) {
    // The result goes to a separate buffer and is copied back at the end, so the source indices
    // stay intact if Simplify throws.
    std::vector<uint32_t> kept(indices.size());
    const SimplifyResult result =
        Simplify(kept, indices, positions, attributes, weights, targetIndexCount, targetError, options);
    // The vector is not shortened. Past result.indexCount it still holds old source indices, so
    // callers must go by the count and not by the size.
    std::copy_n(kept.begin(), result.indexCount, indices.begin());
    return result;
}

// Takes no option bits, so borders are not locked and both the limit and the returned error are
// relative to the mesh's extent.
SimplifyResult MeshSimplifierUtility::SimplifySloppy(std::span<uint32_t> destination, std::span<const uint32_t> indices,
                                                     std::span<const Vec3> positions, int targetIndexCount,
                                                     float targetError) {
    CheckIndices(indices, positions.size());
    if (destination.size() < indices.size()) throw std::runtime_error("The destination is shorter than the source.");
    SimplifyResult result;
    result.indexCount = static_cast<int>(meshopt_simplifySloppy(
        destination.data(), indices.data(), indices.size(), &positions.data()->x, positions.size(), PositionStrideBytes,
        static_cast<size_t>(targetIndexCount), targetError, &result.resultError));
    return result;
}

std::optional<SimplifierMesh> MeshSimplifierUtility::SimplifyMesh(const SimplifierMesh* sourceMesh, float targetRatio,
                                                                  float targetError, float normalWeight, float uvWeight,
                                                                  float tangentWeight, float colorWeight,
                                                                  bool lockBorder, bool sparse, bool errorAbsolute,
                                                                  bool useSimplifyWithUpdate, bool recalculateNormals,
                                                                  float& resultError) {
    // Set first, so a mesh that is refused, or a simplification that throws, leaves 0 instead of
    // the caller's old value.
    resultError = 0;
    const std::optional<SimplifierMesh> source = Validated(sourceMesh, "Mesh simplification skipped: ");
    if (!source) return std::nullopt;
    try {
        std::vector<uint32_t> indices = AllIndices(*source);
        const int target = CalculateTargetIndexCount(static_cast<int>(indices.size()), targetRatio);
        const auto weights = BuildAttributeWeights(normalWeight, uvWeight, tangentWeight, colorWeight);
        const unsigned options = BuildOptionsBitmask(lockBorder, sparse, errorAbsolute);
        std::vector<float> attributes = ExtractAttributes(*source, source->VertexCount());
        if (useSimplifyWithUpdate) {
            // SimplifyWithUpdate takes its arrays by mutable reference, so it gets a working copy
            // and the validated source stays as the reference for the rebuild.
            std::vector<Vec3> positions = source->positions;
            const SimplifyResult result =
                SimplifyWithUpdate(indices, positions, attributes, weights, target, targetError, options);
            // Stored before the count is checked, so the caller learns the error even when no
            // triangle survived and the result is empty.
            resultError = result.resultError;
            if (result.indexCount > 0) {
                return BuildSimplifiedMeshFromUpdated(*source, positions, attributes, indices, result.indexCount,
                                                      recalculateNormals);
            }
        } else {
            std::vector<uint32_t> kept(indices.size());
            const SimplifyResult result =
                Simplify(kept, indices, source->positions, attributes, weights, target, targetError, options);
            resultError = result.resultError;
            if (result.indexCount > 0) return BuildSimplifiedMesh(*source, kept, result.indexCount, recalculateNormals);
        }
        Warning("Mesh simplification returned no indices.");
    } catch (const std::exception& failure) {
        // Reached for bad indices or sizes thrown by the stages above as well as for standard
        // library failures. The caller sees the same empty result as for a refused mesh; only the
        // log tells them apart.
        Warning("Mesh simplification failed for '{}': {}", source->name, failure.what());
    }
    return std::nullopt;
}

std::optional<SimplifierMesh> MeshSimplifierUtility::SimplifyMeshSloppy(const SimplifierMesh* sourceMesh,
                                                                        float targetRatio, float targetError,
                                                                        bool recalculateNormals, float& resultError) {
    resultError = 0;
    const std::optional<SimplifierMesh> source = Validated(sourceMesh, "Sloppy mesh simplification skipped: ");
    if (!source) return std::nullopt;
    try {
        const std::vector<uint32_t> indices = AllIndices(*source);
        const int target = CalculateTargetIndexCount(static_cast<int>(indices.size()), targetRatio);
        // Sized like the source, not like the target, since SimplifySloppy refuses a shorter
        // destination.
        std::vector<uint32_t> kept(indices.size());
        const SimplifyResult result = SimplifySloppy(kept, indices, source->positions, target, targetError);
        resultError = result.resultError;
        if (result.indexCount > 0) return BuildSimplifiedMesh(*source, kept, result.indexCount, recalculateNormals);
        Warning("Sloppy mesh simplification returned no indices.");
    } catch (const std::exception& failure) {
        Warning("Sloppy mesh simplification failed for '{}': {}", source->name, failure.what());
    }
    return std::nullopt;
}

// The library is linked in, so it is always there; the call shows that its entry point answers. A stride of 0, as
// some callers probe with, makes this version abort.
bool MeshSimplifierUtility::IsNativeLibraryAvailable() {
    const float none[3] = {};
    meshopt_simplifyScale(none, 0, PositionStrideBytes);
    return true;
}

// Numbers the surviving vertices in order of first use. Indices 7 2 5 5 2 9 give `used` = 7 2 5 9
// and new indices 0 1 2 2 1 3. Entries of `indices` past `count` are ignored, because the
// simplifier's buffer is longer than its result.
MeshSimplifierUtility::Compacted MeshSimplifierUtility::CompactVertices(const SimplifierMesh& source,
                                                                        std::span<const uint32_t> indices, int count) {
    if (count < 0 || count > std::ssize(indices)) throw std::runtime_error("More indices asked for than there are.");
    Compacted compacted;
    // Maps a source vertex to its new number, with -1 for one not met yet. This is what makes
    // triangles that shared a vertex go on sharing it.
    std::vector<int> numbers(source.positions.size(), -1);
    for (int i = 0; i < count; ++i) {
        const uint32_t index = indices[i];
        // Must come before `numbers` is read, which has one entry per source position. It also
        // guarantees that the positions can be remapped in full later on.
        if (index >= source.positions.size()) {
            throw std::runtime_error(fmt::format("Simplifier produced out-of-range vertex index {}.", index));
        }
        if (numbers[index] < 0) {
            numbers[index] = static_cast<int>(compacted.used.size());
            compacted.used.push_back(static_cast<int>(index));
        }
        compacted.indices.push_back(static_cast<uint32_t>(numbers[index]));
    }
    return compacted;
}

void MeshSimplifierUtility::CopyChannels(const SimplifierMesh& source, const std::vector<int>& used,
                                         SimplifierMesh& result) {
    // An absent channel stays absent, and one too short for a kept vertex is dropped whole, so a
    // result channel is either empty or has exactly one entry per new vertex.
    const auto remap = [&](const auto& channel, auto& into) {
        using T = typename std::decay_t<decltype(channel)>::value_type;
        into = RemapArray<T>(channel, used).value_or(std::decay_t<decltype(into)>{});
    };
    remap(source.positions, result.positions);
    remap(source.normals, result.normals);
    remap(source.tangents, result.tangents);
    for (int channel = 0; channel < SimplifierMesh::UvChannels; ++channel) {
        remap(source.uvs[channel], result.uvs[channel]);
        // Keeps the dimension in step with the data: a UV set that did not make it over must not
        // still claim components.
        result.uvDimensions[channel] = result.uvs[channel].empty() ? 0 : source.uvDimensions[channel];
    }
    remap(source.colors, result.colors);
    remap(source.boneWeights, result.boneWeights);
}

// The steps shared by both builders. `result` must already hold its remapped channels, since
// normals and bounds are worked out from them.
void MeshSimplifierUtility::Finish(const SimplifierMesh& source, Compacted compacted, bool recalculateNormals,
                                   SimplifierMesh& result) {
    result.name = source.name + "_LOD";
    result.readable = true;
    result.colorsAre8Bit = source.colorsAre8Bit;
    result.uses32BitIndices = compacted.used.size() > MostShortIndexedVertices;
    // Simplifying drops vertices, not bones, so the poses are copied whole and the remapped bone
    // weights keep their meaning.
    result.bindPoses = source.bindPoses;
    result.subMeshes = {std::move(compacted.indices)};
    CopyRemappedBlendShapes(source, result, compacted.used);
    if (recalculateNormals) {
        result.RecalculateNormals();
        result.RecalculateTangents();
    }
    // Done even when normals are kept, because the dropped vertices may have been the outermost
    // ones.
    result.RecalculateBounds();
}

SimplifierMesh MeshSimplifierUtility::BuildSimplifiedMesh(const SimplifierMesh& source,
                                                          std::span<const uint32_t> simplifiedIndicesBuffer,
                                                          int simplifiedIndexCount, bool recalculateNormals) {
    Compacted compacted = CompactVertices(source, simplifiedIndicesBuffer, simplifiedIndexCount);
    SimplifierMesh result;
    CopyChannels(source, compacted.used, result);
    if (source.colorsAre8Bit) {
        for (Vec4& color : result.colors) color = ToBytes(color);
    }
    Finish(source, std::move(compacted), recalculateNormals, result);
    return result;
}

// Like BuildSimplifiedMesh, but positions and the streamed channels are taken from the updated
// arrays. These are still numbered by source vertex, so they must cover the whole source and not
// just the kept part.
SimplifierMesh MeshSimplifierUtility::BuildSimplifiedMeshFromUpdated(
    const SimplifierMesh& source, std::span<const Vec3> updatedPositions, std::span<const float> updatedAttributes,
    std::span<const uint32_t> simplifiedIndicesBuffer, int simplifiedIndexCount, bool recalculateNormals) {
    const size_t vertices = source.positions.size();
    if (updatedPositions.size() != vertices) {
        throw std::runtime_error("Updated positions are missing or do not match source vertex count.");
    }
    if (updatedAttributes.size() < vertices * AttributeCount) {
        throw std::runtime_error("Updated attributes are missing or incomplete.");
    }
    Compacted compacted = CompactVertices(source, simplifiedIndicesBuffer, simplifiedIndexCount);
    SimplifierMesh result;
    // Fills everything first, so what the stream does not carry, such as the other UV sets and the
    // bone weights, comes from the source. The loop below then overwrites the rest in place and
    // relies on these arrays having their final size.
    CopyChannels(source, compacted.used, result);
    // The same test ExtractAttributes uses. Without it, the stream's defaults would be written as
    // if they were real data, into result arrays that may be empty.
    const bool normals = HasFull(source.normals, vertices), uvs = HasFull(source.uvs[0], vertices);
    const bool tangents = HasFull(source.tangents, vertices), colors = HasFull(source.colors, vertices);
    for (size_t i = 0; i < compacted.used.size(); ++i) {
        const size_t from = static_cast<size_t>(compacted.used[i]);
        // Start of this vertex's 13 floats; source vertex 2 begins at 26. Offsets are 0 to 2 for
        // the normal, 3 and 4 for the UV, 5 to 8 for the tangent and 9 to 12 for the colour.
        const float* a = &updatedAttributes[from * AttributeCount];
        result.positions[i] = updatedPositions[from];
        if (normals) {
            const Vec3 n(a[0], a[1], a[2]);
            result.normals[i] = engine::LengthSquared(n) > SmallestSquaredLength ? engine::Normalized(n) : n;
        }
        // The z and w copied from the source are kept, as the stream holds only x and y.
        if (uvs) result.uvs[0][i] = Vec4(a[3], a[4], result.uvs[0][i].z, result.uvs[0][i].w);
        if (tangents) {
            const Vec3 t(a[5], a[6], a[7]);
            const Vec3 unit = engine::LengthSquared(t) > SmallestSquaredLength ? engine::Normalized(t) : t;
            // The fourth component is a handedness sign, so it is forced back to exactly 1 or -1;
            // 0 counts as positive.
            result.tangents[i] = Vec4(unit, a[8] >= 0 ? 1.0f : -1.0f);
        }
        if (colors) {
            Vec4 c(a[9], a[10], a[11], a[12]);
            for (int channel = 0; channel < 4; ++channel) c[channel] = engine::Clamp01(c[channel]);
            result.colors[i] = source.colorsAre8Bit ? ToBytes(c) : c;
        }
    }
    Finish(source, std::move(compacted), recalculateNormals, result);
    return result;
}

// Uses the same vertex list as the main channels, so each offset stays with its vertex. Shapes and
// frames are kept even when their arrays come out empty, which leaves their order and number as in
// the source. It appends, so the destination should start without blend shapes.
void MeshSimplifierUtility::CopyRemappedBlendShapes(const SimplifierMesh& source, SimplifierMesh& destination,
                                                    const std::vector<int>& usedSourceIndices) {
    for (const BlendShape& shape : source.blendShapes) {
        BlendShape copy{shape.name, {}};
        for (const BlendShapeFrame& frame : shape.frames) {
            BlendShapeFrame kept{frame.weight, {}, {}, {}};
            kept.positions = RemapArray<Vec3>(frame.positions, usedSourceIndices).value_or(std::vector<Vec3>{});
            kept.normals = RemapArray<Vec3>(frame.normals, usedSourceIndices).value_or(std::vector<Vec3>{});
            kept.tangents = RemapArray<Vec3>(frame.tangents, usedSourceIndices).value_or(std::vector<Vec3>{});
            copy.frames.push_back(std::move(kept));
        }
        destination.blendShapes.push_back(std::move(copy));
    }
}

}  // namespace simplify
