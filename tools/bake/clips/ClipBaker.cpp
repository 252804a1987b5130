/*
 * Bakes a recipe file into one .glb, reading each clip and sampling its tracks before adding both
 * to the writer.
 */
#include "bake/clips/ClipReader.h"
#include "bake/clips/ClipWriter.h"
#include "bake/frame/Baker.h"

namespace bake::clips {
namespace {

void BakeClips(BakeContext& context) {
    const RecipeFile file(context);
    // A file without bones gets no rig, and both the reader and ClipTracks are then handed null.
    const auto rig = file.Bones().bones.empty() ? nullptr : std::make_unique<BodyRig>(file.Bones());

    ClipWriter writer(file.Bones());
    for (const std::string& name : file.ClipNames()) {
        const ClipRecipe recipe = ReadClip(name, file, rig.get());
        writer.Add(recipe, ClipTracks(recipe, file.Bones(), rig.get()));
    }
    context.Write(context.Address() + ".glb", writer.Bytes());
    context.Remark(fmt::format("{} clips", file.ClipNames().size()));
}

const BakerRegistration Registration({"clips", ".json", {"clips"}, BakeClips});

}  // namespace
}  // namespace bake::clips
