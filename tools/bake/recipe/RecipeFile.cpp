/*
 * Finds the files that recipes draw on, passing each path through the context so that it counts as
 * an input, and sets up a recipe's variants and variables.
 */
#include "bake/recipe/RecipeFile.h"

namespace bake {
namespace {

// The order must match the words in FontInput(), whose choice is used as the index.
constexpr std::array FontFiles{"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                               "/usr/share/fonts/opentype/lobster/lobster.otf",
                               "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
constexpr const char* EmojiFontFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

}  // namespace

Data LoadInput(BakeContext& context, const std::string& path) { return Data::Load(context.Input(path), path); }

Data LoadNamedInput(BakeContext& context, const Value& address) {
    const std::string path = address.Text() + ".json";
    if (!std::filesystem::exists(context.Input(path))) address.Fail("there is no " + path);
    return LoadInput(context, path);
}

std::filesystem::path FontInput(BakeContext& context, const Value& name) {
    return context.Input(FontFiles[name.Choice({"display", "script", "plain"})]);
}

void DependOnFonts(BakeContext& context) {
    for (const char* file : FontFiles) context.Input(file);
}

std::filesystem::path EmojiFontInput(BakeContext& context) { return context.Input(EmojiFontFile); }

std::vector<Variant> VariantsOf(const BakeContext& context, const Data& recipe) {
    const Data listed = recipe["variants"];
    std::vector<Variant> variants;
    for (const auto& [name, settings] : listed.Members()) variants.push_back({context.Sibling(name), settings});
    if (variants.empty()) variants.push_back({context.Address(), {}});
    return variants;
}

Scope Declare(Scope scope, const Data& let, std::span<const Data> overrides) {
    for (const auto& [name, value] : let.Members()) {
        // Each value is given the scope as it was before its own name was added, so it can't refer
        // to itself. With a default `r` of 2, the override "r * 3" sees that 2 and gives 6; a
        // second layer would see the 6. Override names that `let` lacks are ignored.
        scope = scope.With(name, {value, scope});
        for (const Data& layer : overrides) {
            if (layer.Has(name)) scope = scope.With(name, {layer[name], scope});
        }
    }
    return scope;
}

}  // namespace bake
