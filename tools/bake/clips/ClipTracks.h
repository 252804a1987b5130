#pragma once

#include "bake/clips/BodyRig.h"
#include "bake/clips/ClipRecipe.h"

namespace bake::clips {

/// The object whose tracks are a clip's root motion.
inline constexpr const char* RootMotionNode = "RootMotion";

/// A clip as what each object does at every frame, in the engine's axes.
struct ClipTracks {
    /// `rig` is null where there is no skeleton.
    ClipTracks(const ClipRecipe& recipe, const Skeleton& skeleton, const BodyRig* rig);

    size_t frameCount = 0;
    std::map<std::string, std::vector<Vec3>> positions;
    std::map<std::string, std::vector<Quat>> rotations;
    std::map<std::string, std::vector<Vec3>> scales;
    /// By object and property.
    std::map<std::pair<std::string, std::string>, std::vector<float>> curves;

private:
    void AddBody(std::span<const Controls> frames, const BodyRig& rig);
    void KeepOnly(std::span<const int> branches, const Skeleton& skeleton);
    void AddRootMotion(std::span<const Controls> frames);
    void AddObjectControl(std::span<const Controls> frames, const std::string& control);
};

}  // namespace bake::clips
