#pragma once

#include "bake/frame/BakeContext.h"
#include "bake/recipe/Value.h"

namespace bake {

/// Reads a JSON file below content/ as an input of the recipe.
Data LoadInput(BakeContext& context, const std::string& path);

/// Reads the file that an address in a recipe names, and blames that address if there is none.
Data LoadNamedInput(BakeContext& context, const Value& address);

/// The file of the font that a recipe names, as an input of the recipe: "display", "script" or "plain".
std::filesystem::path FontInput(BakeContext& context, const Value& name);

std::filesystem::path EmojiFontInput(BakeContext& context);

/// Notes every text font as an input, for a recipe that might use any.
void DependOnFonts(BakeContext& context);

/// One output of a recipe.
struct Variant {
    std::string address;
    Data settings;  ///< Values for variables.
};

/// One for each member of the recipe's "variants", beside the recipe; without any, the recipe's own address.
std::vector<Variant> VariantsOf(const BakeContext& context, const Data& recipe);

/// Adds the members of a "let" to the scope, in order. Where a layer of `overrides` has the same name, its value
/// follows at once, so that it may build on the default and later variables see it.
Scope Declare(Scope scope, const Data& let, std::span<const Data> overrides = {});

}  // namespace bake
