/*
 * Fills in each vertex's offsets for the model's blend shapes, which are built up from steps. A
 * step either rebuilds the model with other variables and takes the difference, or pulls at the
 * vertices near a point. Offsets are added up and measured from the unchanged vertex, so the base
 * mesh stays as it is and one step does not see the movement of another.
 */
#include "bake/models/Morphs.h"

namespace bake {
namespace {

void AddDifference(BuiltModel& model, size_t morph, const BuiltModel& changed, const Value& with) {
    if (changed.pieces.size() != model.pieces.size())
        with.Fail("adds or removes shapes, which a blend shape cannot do");
    for (size_t index = 0; index < model.pieces.size(); ++index) {
        PolyMesh& mesh = model.pieces[index].mesh;
        const PolyMesh& target = changed.pieces[index].mesh;
        // Compares the corner counts face by face, since the loops below pair vertices purely by
        // position in the lists.
        if (!std::ranges::equal(mesh, target, {}, std::ranges::size, std::ranges::size)) {
            with.Fail("changes the faces of " + model.pieces[index].origin.Path() + ", and may only move them");
        }
        for (size_t face = 0; face < mesh.size(); ++face) {
            for (size_t corner = 0; corner < mesh[face].size(); ++corner) {
                Vertex& vertex = mesh[face][corner];
                vertex.morphs[morph].position += target[face][corner].position - vertex.position;
                vertex.morphs[morph].normal += target[face][corner].normal - vertex.normal;
            }
        }
    }
}

/// Moves, turns and scales what lies near a point, less and less towards the edge of its reach.
PointMap ReadPull(Fields& pull) {
    // Without a radius the reach is infinite, so the distance comes out as 0 and the pull acts in
    // full everywhere.
    const Vec3 center = pull["at"].Triple({}), reach = pull["radius"].Triple(Vec3(Infinity));
    if (MinComponent(reach) <= 0) pull["radius"].Fail("must be above zero");
    const Vec3 pivot = pull["pivot"].Triple(center), move = pull["move"].Triple({});
    const Vec3 turn = pull["rot"].Triple({}), scale = pull["scale"].Triple(Vector::One);
    // Stopping short of 1 leaves some width for the falloff, which would otherwise divide by zero.
    const float core = Clamp(pull["core"].Number(0), 0, 0.99f);
    return [=](Vec3 point) {
        // Distance is measured in units of the reach. With a core of 0.5, a point at 0.75 is
        // halfway through the falloff and has a weight of 0.5.
        const float weight = SmoothStep(1, 0, InverseLerp(core, 1, Length((point - center) / reach)));
        // Returning the point untouched lets AddPull recognise it by equality and skip it.
        if (weight == 0) return point;
        return pivot + Euler(turn * weight) * ((point - pivot) * Lerp(Vector::One, scale, weight)) + move * weight;
    };
}

void AddPull(BuiltModel& model, size_t morph, Fields& pull, Vec3 mirror) {
    // The point is mirrored into the pull's own side and the result mirrored back. The factors are
    // 1 or -1, so the same product does both.
    const PointMap map = [mirror, own = ReadPull(pull)](Vec3 point) { return own(point * mirror) * mirror; };
    std::vector<std::string> tags;
    // A pull mirrored in X has to look for the tags of the opposite side. With no tags it applies
    // to the whole model.
    for (const Value& tag : pull["only"].Items()) tags.push_back(mirror.x < 0 ? OtherSide(tag.Text()) : tag.Text());

    for (Piece& piece : model.pieces) {
        if (!tags.empty() && std::ranges::find_first_of(tags, piece.style.tags) == tags.end()) continue;
        ForEachVertex(piece.mesh, [&](Vertex& vertex) {
            const Vec3 moved = map(vertex.position);
            if (moved == vertex.position) return;
            vertex.morphs[morph].position += moved - vertex.position;
            vertex.morphs[morph].normal += WarpedNormal(map, vertex.position, vertex.normal) - vertex.normal;
        });
    }
}

}  // namespace

void AddMorphs(BuiltModel& model, const Value& morphs, const Rebuild& rebuild) {
    for (const auto& member : morphs.Raw().Members()) model.morphs.push_back(member.key);
    for (Piece& piece : model.pieces) {
        // Vertices get their zeroed slots before any step runs, because the steps add to them by
        // index.
        ForEachVertex(piece.mesh, [&](Vertex& vertex) { vertex.morphs.resize(model.morphs.size()); });
    }
    for (size_t morph = 0; morph < model.morphs.size(); ++morph) {
        for (const Value& description : morphs.Member(model.morphs[morph]).Items()) {
            Fields step(description);
            if (!step["if"].Flag(true)) continue;
            if (step.Has("with")) {
                AddDifference(model, morph, rebuild(step["with"].Raw()), step["with"]);
            } else {
                // A flip is one more mirroring in X on top of each listed mirror, so together with
                // a mirror in X the two cancel out.
                const Vec3 side(step["flip"].Flag() ? -1 : 1, 1, 1);
                for (const Vec3& mirror : ReadMirrors(step["mirror"])) AddPull(model, morph, step, mirror * side);
            }
            step.RejectUnread();
        }
    }
}

}  // namespace bake
