/*
 * Bakes a model recipe into GLB files: one for each variant, and one more with its shards if
 * asked. Each level of detail is built with its morphs and stencils, then triangulated, darkened
 * and unwrapped by Complete. The order counts: shards are cut from the first level before it is
 * completed, and outlines are added to it afterwards.
 */
#include "bake/models/ModelBaker.h"

#include "bake/frame/Baker.h"
#include "bake/geometry/Occlusion.h"
#include "bake/geometry/Unwrap.h"
#include "bake/models/Fracture.h"
#include "bake/models/ModelBuilder.h"
#include "bake/models/ModelWriter.h"
#include "bake/models/Morphs.h"
#include "bake/recipe/RecipeFile.h"

namespace bake {
namespace {

const BakerRegistration Registration({"models", ".json", {"models", "geometry", "recipe"}, BakeModel});

/// The recipe without the fields that only a whole file has.
Data RootItem(Data recipe) {
    // A new field for whole files belongs in this list too, or it reaches the builder as part of
    // the root item.
    for (const char* key :
         {"include", "skeleton", "outlines", "let", "parts", "variants", "lods", "morphs", "occlusion", "shards"}) {
        recipe.Erase(key);
    }
    return recipe;
}

OcclusionSettings ReadOcclusion(const BuiltModel& model, const Value& description) {
    Bounds bounds = model.pieces.empty() ? Bounds() : BoundsOf(model.pieces[0].mesh);
    for (const Piece& piece : model.pieces) bounds.Encapsulate(BoundsOf(piece.mesh));
    Fields fields(description.IsObject() ? description : Value());
    // The default reach is 15% of the model's diagonal within limits: a diagonal of 2 gives 0.3,
    // and one of 10 stops at 0.8. A description that isn't an object is read as the strength
    // alone.
    const OcclusionSettings settings{fields["reach"].Positive(Clamp(Length(bounds.Size()) * 0.15f, 0.03f, 0.8f)),
                                     (description.IsObject() ? fields["strength"] : description).NotNegative(0.9f),
                                     fields["ground"].Flag()};
    fields.RejectUnread();
    return settings;
}

void Occlude(BuiltModel& model, const OcclusionSettings& settings) {
    // Flat pieces and those with another material than the default cast nothing. A piece that
    // doesn't cast on others still darkens its own node.
    const auto castersFor = [&](int node) {
        std::vector<const PolyMesh*> casters;
        for (const Piece& piece : model.pieces) {
            const bool isSeeThrough = piece.style.material.address != MaterialRef().address;
            if (!piece.isFlat && !isSeeThrough && (piece.style.casts || piece.node == node))
                casters.push_back(&piece.mesh);
        }
        return casters;
    };
    // Keyed by the casters, so nodes with the same set share one tree. The keys and trees point at
    // the pieces' meshes, so no piece may be added or removed while they are in use.
    std::map<std::vector<const PolyMesh*>, RayTree> trees;
    for (Piece& piece : model.pieces) {
        OcclusionSettings own = settings;
        own.strength *= piece.style.occlusion;
        if (own.strength == 0) continue;
        const auto casters = castersFor(piece.node);
        BakeOcclusion(piece.mesh, trees.try_emplace(casters, casters).first->second, own);
    }
}

void UnwrapNodes(BuiltModel& model) {
    for (int node = 0; node < std::ssize(model.nodes); ++node) {
        if (!model.nodes[node].unwrap) continue;
        // All untextured pieces of a node are unwrapped in one call, since they share its layout.
        // Textured ones are left out and keep the coordinates they have.
        std::vector<Face*> triangles;
        for (Piece& piece : model.pieces) {
            if (piece.node != node || !piece.style.material.texture.empty()) continue;
            piece.hasUvs = true;
            for (Face& face : piece.mesh) triangles.push_back(&face);
        }
        Unwrap(triangles);
    }
}

void Complete(BuiltModel& model, const Value& occlusion) {
    // Comes first, because UnwrapNodes collects faces as triangles.
    for (Piece& piece : model.pieces) Triangulate(piece.mesh);
    Occlude(model, ReadOcclusion(model, occlusion));
    UnwrapNodes(model);
}

BuiltModel BuildLevel(const ModelRecipe& recipe, const Variant& variant, int level, float share) {
    const Data root = RootItem(recipe.Root());
    const Scope scope = recipe.Variables({&variant.settings, 1}, level);
    ModelBuilder builder(recipe, share);
    BuiltModel model = builder.Build({root, scope});
    model.nodes[0].name = std::filesystem::path(variant.address).filename();

    // Each morph is a second build of the same root at the same level, with the morph's own
    // settings laid over the variant's. The first builder is passed along and has to stay alive
    // until this returns.
    AddMorphs(model, {recipe.Root()["morphs"], scope}, [&](const Data& with) {
        const std::array overrides{variant.settings, with};
        return ModelBuilder(recipe, share, &builder).Build({root, recipe.Variables(overrides, level)});
    });
    // Waits for the morphs, as the models built for them haven't been through this loop either.
    for (Piece& piece : model.pieces) piece.ApplyStencils();
    return model;
}

}  // namespace

std::vector<BakedModel> BuildModels(const ModelRecipe& recipe) {
    std::vector<BakedModel> models;
    for (const Variant& variant : VariantsOf(recipe.Context(), recipe.Root())) {
        // Read with the variables of level 0, so "lods", "shards" and "occlusion" are the same for
        // all levels.
        const Value root(recipe.Root(), recipe.Variables({&variant.settings, 1}, 0));
        std::vector<BuiltModel> levels;
        for (const Value& share : root.Member("lods").Items()) {
            // The level's number is how many were built before it, so the first entry in "lods" is
            // level 0.
            levels.push_back(BuildLevel(recipe, variant, int(levels.size()), share.Positive()));
        }
        if (levels.empty()) levels.push_back(BuildLevel(recipe, variant, 0, 1));

        if (const Value shards = root.Member("shards"); shards.IsObject() || shards.Flag()) {
            models.push_back({variant.address + "_shards", {Fracture(levels[0], shards, recipe.Colors())}});
            // A strength of 0 makes Occlude skip every piece, so shards are triangulated and
            // unwrapped but not darkened.
            Complete(models.back().levels[0], Data(0));
        }
        for (BuiltModel& level : levels) Complete(level, root.Member("occlusion"));
        // Added after Complete, so outlines neither cast occlusion nor receive it. Only the first
        // level gets them.
        if (!recipe.Outlines().empty()) AddOutlines(levels[0], recipe.Bones(), recipe.Outlines());
        models.push_back({variant.address, std::move(levels)});
    }
    return models;
}

void BakeModel(BakeContext& context) {
    const ModelRecipe recipe(context);
    for (const auto& [address, levels] : BuildModels(recipe)) {
        context.Write(address + ".glb", WriteModel(levels, recipe.Bones()));
        std::vector<int> counts;
        for (const BuiltModel& level : levels) counts.push_back(level.TriangleCount());
        context.Remark(
            fmt::format("{} {}", std::filesystem::path(address).filename().string(), fmt::join(counts, "/")));
    }
}

}  // namespace bake
