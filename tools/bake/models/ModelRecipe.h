#pragma once

#include "bake/models/Outlines.h"
#include "bake/models/Skeleton.h"
#include "bake/recipe/Palette.h"

namespace bake {

/// A model's recipe file together with the libraries that it includes.
class ModelRecipe {
public:
    explicit ModelRecipe(BakeContext& context);

    BakeContext& Context() const { return _context; }
    const Data& Root() const { return _root; }
    const Palette& Colors() const { return _palette; }
    const Skeleton& Bones() const { return _skeleton; }
    /// Empty unless the recipe names the rig whose parts are outlined one by one.
    const std::vector<OutlinePart>& Outlines() const { return _outlines; }

    /// The bones' positions and the variables of every file, with the layers of `overrides` laid over them.
    Scope Variables(std::span<const Data> overrides, int detailLevel) const;

    /// A part's description, seeing the caller's variables, its own, and the values that the caller gives `with`.
    Value Part(const Value& name, const Value& with, const Scope& caller) const;

private:
    void Absorb(const Data& file, std::set<std::string>& included);

    BakeContext& _context;
    Palette _palette;
    Data _root;
    Skeleton _skeleton;
    Data _rig;
    std::vector<OutlinePart> _outlines;
    std::vector<Data> _lets;
    std::map<std::string, Data> _parts;
};

}  // namespace bake
