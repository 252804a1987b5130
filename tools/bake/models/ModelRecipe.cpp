/*
 * Gathers a recipe and its includes into one set of variables, parts, bones and outlines, then
 * answers lookups against it. Absorb reads a file's includes before its own fields, so the
 * including file has the last word. Variables builds the scope for a whole model, and Part builds
 * the narrower one for a single use of a part.
 */
#include "bake/models/ModelRecipe.h"

#include "bake/recipe/RecipeFile.h"

namespace bake {

ModelRecipe::ModelRecipe(BakeContext& context)
    : _context(context), _palette(context), _root(LoadInput(context, context.RecipePath())) {
    // The recipe's own address goes in first, so a library that includes it back does not absorb
    // it again. The same set stops circles among libraries.
    std::set<std::string> included{context.Address()};
    Absorb(_root, included);
    // The skeleton may come from a file read after the one that names the rig.
    if (!_rig.IsNull()) _outlines = ReadOutlineParts(_rig, _skeleton);
}

void ModelRecipe::Absorb(const Data& file, std::set<std::string>& included) {
    for (const Value& address : Value(file["include"]).Items()) {
        if (included.insert(address.Text()).second) Absorb(LoadNamedInput(_context, address), included);
    }
    if (file.Has("skeleton")) _skeleton = Skeleton(LoadNamedInput(_context, file["skeleton"]));
    if (file.Has("outlines")) _rig = LoadNamedInput(_context, file["outlines"]);
    _lets.push_back(file["let"]);
    const Data parts = file["parts"];
    // A later part replaces an earlier one of the same name, so a recipe can redefine what a
    // library gave it.
    for (const auto& [name, part] : parts.Members()) _parts[name] = part;
}

Scope ModelRecipe::Variables(std::span<const Data> overrides, int detailLevel) const {
    Scope scope = Scope().With("lod", Data(detailLevel)).With("seed", Data(0));
    for (const auto& [name, parent, at] : _skeleton.Bones()) scope = scope.With(name, Data::Array({at.x, at.y, at.z}));
    for (const Data& let : _lets) scope = Declare(scope, let, overrides);

    for (const Data& layer : overrides) {
        for (const auto& [name, value] : layer.Members()) {
            // Declare has already been given the overrides for these names. What remains must be a
            // colour or the seed.
            if (std::ranges::any_of(_lets, [&](const Data& let) { return let.Has(name); })) continue;
            if (!_palette.Find(name) && name != "seed") value.Fail("neither a variable of a \"let\" nor a colour");
            scope = scope.With(name, {value, scope});
        }
    }
    return scope.Reseeded(uint32_t(RoundToInt(scope.Find("seed")->Number())));
}

Value ModelRecipe::Part(const Value& name, const Value& with, const Scope& caller) const {
    const auto found = _parts.find(name.Text());
    if (found == _parts.end()) name.Fail(fmt::format("there is no part \"{}\"", name.Text()));
    Data part = found->second;

    const Data let = part.IsObject() ? part["let"] : Data();
    Scope scope = caller;
    // Values for names outside the part's "let" enter the scope first, so that the defaults below
    // can use them.
    for (const auto& [key, value] : with.Raw().Members()) {
        if (let.Has(key)) continue;
        if (!_palette.Find(key) && !caller.Find(key)) value.Fail("neither a variable that the part sees nor a colour");
        scope = scope.With(key, with.Member(key));
    }
    for (const auto& [key, value] : let.Members()) {
        // A default sees the variables declared before it. If b is derived from a, giving another
        // a changes b too, unless b is given as well.
        scope = scope.With(key, with.Raw().Has(key) ? with.Member(key) : Value(value, scope));
    }
    return {part.IsObject() ? part.Erase("let") : part, scope};
}

}  // namespace bake
