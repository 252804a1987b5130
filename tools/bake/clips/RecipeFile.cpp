/*
 * Gathers the poses and clips of a recipe and of the files it includes into two tables that are
 * searched by name. The constructor fills them and nothing changes them later, so the references
 * that FindPose and FindClip return last as long as the object. Included clips can be found, but
 * only the recipe's own get into the list to bake.
 */
#include "bake/clips/RecipeFile.h"

#include "bake/recipe/RecipeFile.h"

namespace bake::clips {
namespace {

Data LoadNamed(const Data& address, BakeContext& context) {
    const std::string path = address.String() + ".json";
    // Asked for before the check, so that a missing file is noted as an input too.
    const std::filesystem::path file = context.Input(path);
    if (!std::filesystem::exists(file)) address.Fail(fmt::format("there is no file {}", path));
    return Data::Load(file, path);
}

const Data& Find(const std::map<std::string, Data>& table, const Data& name, std::string_view kind) {
    const auto found = table.find(name.String());
    if (found == table.end()) name.Fail(fmt::format("there is no {} \"{}\"", kind, name.String()));
    return found->second;
}

}  // namespace

RecipeFile::RecipeFile(BakeContext& context) {
    const Data file = LoadInput(context, context.RecipePath());
    Add(file, context);
    const Data clips = file["clips"];
    for (const auto& [name, clip] : clips.Members()) {
        if (!name.starts_with('_')) _clipNames.push_back(name);
    }
    if (_clipNames.empty()) clips.Fail("there is nothing to bake");
}

void RecipeFile::Add(const Data& file, BakeContext& context) {
    file.AllowOnly({"skeleton", "include", "poses", "clips"});
    const Data includes = file["include"], poses = file["poses"], clips = file["clips"];
    for (const Data& address : includes.Items()) {
        // The address is noted before its file is loaded, so files that include each other come to
        // an end and a shared one is read once.
        if (_included.insert(address.String()).second) Add(LoadNamed(address, context), context);
    }
    // Includes were added above, so a file's own skeleton, poses and clips replace those of the
    // same name from its includes.
    if (file.Has("skeleton")) _skeleton = Skeleton::Read(LoadNamed(file["skeleton"], context));
    for (const auto& [name, pose] : poses.Members()) _poses[name] = pose;
    for (const auto& [name, clip] : clips.Members()) _clips[name] = clip;
}

const Data& RecipeFile::FindPose(const Data& name) const { return Find(_poses, name, "pose"); }

const Data& RecipeFile::FindClip(const Data& name) const { return Find(_clips, name, "clip"); }

}  // namespace bake::clips
