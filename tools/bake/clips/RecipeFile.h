#pragma once

#include <set>

#include "bake/clips/Skeleton.h"
#include "bake/frame/BakeContext.h"

namespace bake::clips {

/// A file of clip recipes, together with the poses and clips of the files that it includes.
class RecipeFile {
public:
    explicit RecipeFile(BakeContext& context);

    /// Without bones for a file that animates only props or UI.
    const Skeleton& Bones() const { return _skeleton; }
    /// Those to bake: the file's own, but for templates, whose names start with an underscore.
    const std::vector<std::string>& ClipNames() const { return _clipNames; }

    /// These fail at `name` if there is no such thing.
    const Data& FindPose(const Data& name) const;
    const Data& FindClip(const Data& name) const;

private:
    void Add(const Data& file, BakeContext& context);

    Skeleton _skeleton;
    std::vector<std::string> _clipNames;
    std::map<std::string, Data> _poses;
    std::map<std::string, Data> _clips;
    std::set<std::string> _included;
};

}  // namespace bake::clips
