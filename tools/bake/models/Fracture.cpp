/*
 * Breaks a model into shards, one for each point of a set scattered over its surface. A shard is
 * what lies nearer to its own point than to any other, cut out of each piece plane by plane, so
 * neighbours meet at the same border. The generator is seeded from the settings, so the same model
 * and settings break the same way again.
 */
#include "bake/models/Fracture.h"

#include "bake/models/Colliders.h"
#include "engine/base/Random.h"

namespace bake {
namespace {

constexpr int CandidatesPerSeed = 6;
/// A shard fills little of the box round it, and would seem to hover on a collider of that size.
constexpr float ColliderShare = 0.7f;

/// Points on the surface, so that no shard is empty; of a few candidates the loneliest wins, so that none is tiny.
std::vector<Vec3> ScatterSeeds(const BuiltModel& model, int count, RandomGenerator& random) {
    std::vector<const Face*> faces;
    std::vector<float> areas;
    for (const Piece& piece : model.pieces) {
        for (const Face& face : piece.mesh) faces.push_back(&face), areas.push_back(Length(AreaVector(face)));
    }
    std::vector<Vec3> seeds;
    while (std::ssize(seeds) < count) {
        Vec3 best;
        float bestGap = -1;
        for (int i = 0; i < CandidatesPerSeed; ++i) {
            // Large faces are drawn more often, in proportion to their area. Max turns a negative
            // index into the first face.
            const Face& face = *faces[Max(random.WeightedIndex(areas), 0)];
            const Vec3 corner = random.Pick(face).position, candidate = Lerp(Centroid(face), corner, random.Value());
            // For the first seed every gap is Infinity, so the first candidate wins.
            float gap = Infinity;
            for (const Vec3& seed : seeds) gap = Min(gap, Distance(seed, candidate));
            if (gap > bestGap) best = candidate, bestGap = gap;
        }
        seeds.push_back(best);
    }
    return seeds;
}

PolyMesh CutToCell(const Piece& piece, std::vector<Vec3> seeds, Vec3 own, const Finish& inside) {
    // Puts the shard's own seed first, at distance 0, which is why the loop skips one entry.
    std::ranges::stable_sort(seeds, {}, [&](Vec3 seed) { return Distance(seed, own); });
    PolyMesh mesh = piece.mesh;
    SnapPositions(mesh);
    for (const Vec3& other : std::span(seeds).subspan(1)) {
        // The border lies halfway: seeds at x = 0 and x = 2 are parted at x = 1.
        const Plane border = Plane::Through((own + other) / 2.0f, Direction(own, other));
        // A flat piece has no inside to close, so it is split without a cap.
        mesh = piece.isFlat ? Split(std::move(mesh), border).inside : CutAndCap(std::move(mesh), border, inside);
    }
    return mesh;
}

}  // namespace

BuiltModel Fracture(const BuiltModel& model, const Value& settings, const Palette& palette) {
    Fields fields(settings.IsObject() ? settings : Value());
    const int count = (settings.IsObject() ? fields["count"] : settings).Whole(8, 2, 64);
    RandomGenerator random(fields["seed"].Whole(0, 0, 1 << 20));
    if (model.pieces.empty()) settings.Fail("there is nothing to break");
    const std::vector<Vec3> seeds = ScatterSeeds(model, count, random);

    BuiltModel broken{.nodes = {{.name = model.nodes[0].name}}};
    for (const Vec3& seed : seeds) {
        // Taken before the node exists, since the node's pose needs the bounds of all the cut
        // pieces.
        const int node = int(broken.nodes.size());
        PolyMesh whole;
        for (Piece piece : model.pieces) {
            piece.mesh = CutToCell(piece, seeds, seed, ReadFinish(palette, fields, piece.style.finish));
            ForEachVertex(piece.mesh, [](Vertex& vertex) { vertex.morphs.clear(); });
            piece.node = node, piece.skin = {}, piece.style.casts = false;
            Append(whole, piece.mesh);
            if (!piece.mesh.empty()) broken.pieces.push_back(std::move(piece));
        }
        broken.nodes.push_back({.name = fmt::format("Shard{}", node - 1),
                                .parent = 0,
                                .pose = {BoundsOf(whole).center},
                                .extras = fields["extras"].Expanded()});
        if (fields["collider"].Flag()) {
            Bounds block = BoundsOf(whole);
            block.extents *= ColliderShare;
            // The cut pieces are still in model space, hence the identity matrix.
            AddCollider(broken, node, fields["collider"], block, Mat4(1));
        }
    }
    // Has to follow the loop, which reads "extras", "collider" and the finish.
    fields.RejectUnread();
    return broken;
}

}  // namespace bake
