/*
 * Sorts the faces of a model's skinned pieces into one hidden mesh per physical part.
 * ReadOutlineParts takes the parts from the rig and AddOutlines uses them; both need the same
 * skeleton, because a part holds an index into its bones. A face goes whole to one part, found
 * through the skin weights at its corners and a table from bones to parts.
 */
#include "bake/models/Outlines.h"

#include "bake/models/BuiltModel.h"
#include "engine/assets/Codec.h"

namespace bake {
namespace {

/// Each bone goes with its nearest ancestor that is a part, itself included: the chest and the shoulders are carried
/// by the spine's body, the fingers by the hand's.
std::vector<int> PartsOfBones(const Skeleton& skeleton, std::span<const OutlinePart> parts) {
    const auto& bones = skeleton.Bones();
    std::vector<int> partOf(bones.size(), -1);
    for (int bone = 0; bone < std::ssize(bones); ++bone) {
        // The walk ends at the first part it meets, and a bone with none above it keeps -1. With
        // parents -1, 0, 1 and a single part on bone 1, the table reads -1, 0, 0.
        for (int up = bone; up >= 0 && partOf[bone] < 0; up = bones[up].parent) {
            const auto part = std::ranges::find(parts, up, &OutlinePart::bone);
            if (part != parts.end()) partOf[bone] = int(part - parts.begin());
        }
    }
    return partOf;
}

int StrongestPart(const Face& face, const SkinField& skin, const std::vector<int>& partOf, size_t partCount) {
    std::vector<float> totals(partCount);
    for (const Vertex& vertex : face) {
        for (const auto& [bone, weight] : skin(vertex.position).Strongest()) {
            if (weight > 0 && partOf[bone] >= 0) totals[partOf[bone]] += weight;
        }
    }
    const auto strongest = std::ranges::max_element(totals);
    return *strongest > 0 ? int(strongest - totals.begin()) : -1;
}

/// The outline is of the body as it is built, so a face that a blend shape moves stays where it was.
Face WithoutMorphs(Face face) {
    for (Vertex& vertex : face) std::ranges::fill(vertex.morphs, MorphDelta());
    return face;
}

}  // namespace

std::vector<OutlinePart> ReadOutlineParts(const Data& rig, const Skeleton& skeleton) {
    std::vector<OutlinePart> parts;
    const Data bodies = rig["children"];
    for (const Data& bone : rig["components"]["DovrelMixer"]["bones"].Items()) {
        const std::string& animated = bone["animTransform"].String();
        // "Root/Spine/Chest" is looked up as "Chest". Without a slash, rfind gives npos, and
        // adding 1 wraps to 0, which keeps the whole text.
        const int index = skeleton.Find(animated.substr(animated.rfind('/') + 1));
        if (index < 0) bone["animTransform"].Fail("the skeleton has no such bone");
        const std::string& name = bone["physTransform"].String();
        if (!bodies.Has(name)) bone["physTransform"].Fail("the rig has no such body");
        parts.push_back({name, index, bodies[name].Get("rotation", IdentityRotation)});
    }
    return parts;
}

void AddOutlines(BuiltModel& model, const Skeleton& skeleton, std::span<const OutlinePart> parts) {
    const std::vector<int> partOf = PartsOfBones(skeleton, parts);
    std::vector<PolyMesh> meshes(parts.size());
    for (const Piece& piece : model.pieces) {
        if (!piece.skin || piece.isFlat) continue;
        for (const Face& face : piece.mesh) {
            const int part = StrongestPart(face, piece.skin, partOf, parts.size());
            if (part >= 0) meshes[part].push_back(WithoutMorphs(face));
        }
    }

    // Taken before the push, so that it is the index of the "Outlines" node itself.
    const int holder = int(model.nodes.size());
    model.nodes.push_back({.name = "Outlines", .parent = 0});
    for (size_t i = 0; i < parts.size(); ++i) {
        if (meshes[i].empty()) continue;
        const Vec3 origin = skeleton.Bones()[parts[i].bone].position;
        model.nodes.push_back({.name = parts[i].name,
                               .parent = holder,
                               .pose = {origin, parts[i].frame},
                               .extras = Data::Object().Set("active", false),
                               .outline = true});
        Piece piece;
        piece.mesh = std::move(meshes[i]);
        piece.node = int(model.nodes.size()) - 1;
        model.pieces.push_back(std::move(piece));
    }
}

}  // namespace bake
