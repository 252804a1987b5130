/*
 * Turns sampled controls into tracks for named objects. The body is solved into hips and bone
 * rotations first and cut down to the chosen branches; root motion and object controls are added
 * after that, so the cut can't touch them. The first frame decides which root and object controls
 * get a track, and a frame that lacks one of them falls back on its rest value.
 */
#include "bake/clips/ClipTracks.h"

namespace bake::clips {
namespace {

template <class Function>
auto PerFrame(std::span<const Controls> frames, Function function) {
    std::vector<decltype(function(frames.front()))> values;
    for (const Controls& frame : frames) values.push_back(function(frame));
    return values;
}

}  // namespace

ClipTracks::ClipTracks(const ClipRecipe& recipe, const Skeleton& skeleton, const BodyRig* rig) {
    const std::vector<Controls> frames = recipe.SampleFrames();
    frameCount = frames.size();
    if (rig) AddBody(frames, *rig);
    if (!recipe.only.empty()) KeepOnly(recipe.only, skeleton);
    AddRootMotion(frames);
    for (const auto& [control, value] : frames.front()) {
        if (!IsBodyPart(control)) AddObjectControl(frames, control);
    }
}

void ClipTracks::AddBody(std::span<const Controls> frames, const BodyRig& rig) {
    for (const Controls& frame : frames) {
        const BodyPose body = rig.Solve(frame);
        if (rig.HasTorso()) positions["Hips"].push_back(body.hips);
        for (const auto& [bone, rotation] : body.rotations) rotations[bone].push_back(rotation);
    }
}

// A track stays if its bone lies in at least one of the branches, so branches may overlap.
void ClipTracks::KeepOnly(std::span<const int> branches, const Skeleton& skeleton) {
    const auto isLeftOut = [&](const auto& track) {
        const int bone = skeleton.Find(track.first);
        return std::ranges::none_of(branches, [&](int branch) { return skeleton.IsAtOrBelow(bone, branch); });
    };
    std::erase_if(positions, isLeftOut);
    std::erase_if(rotations, isLeftOut);
}

void ClipTracks::AddRootMotion(std::span<const Controls> frames) {
    const auto isRoot = [](const auto& control) { return control.first.starts_with("root."); };
    if (std::ranges::none_of(frames.front(), isRoot)) return;
    // All three axes are written even if just one is set: with "root.z" alone, x and y read as 0.
    positions[RootMotionNode] = PerFrame(frames, [](const Controls& pose) { return VectorOf(pose, "root"); });
    rotations[RootMotionNode] =
        PerFrame(frames, [](const Controls& pose) { return Euler(0, ValueOf(pose, "root.turn"), 0); });
}

void ClipTracks::AddObjectControl(std::span<const Controls> frames, const std::string& control) {
    // The search starts at 1 because the animated object is itself named ".": "..position.x"
    // splits into "." and "position.x", as "Lid.rotation.x" does into "Lid" and "rotation.x".
    const size_t dot = control.find('.', 1);
    const std::string object = control.substr(0, dot);
    const std::string property = control.substr(dot + 1);
    // Dropping the last two characters leaves the stem, such as "Lid.rotation", from which the
    // whole vector is read.
    const auto vector = [stem = control.substr(0, control.size() - 2)](const Controls& pose) {
        return VectorOf(pose, stem);
    };

    // The x, y and z of one vector each come through here and build the same track, so it is
    // assigned; appending would make it three times too long.
    if (property.starts_with("position.")) {
        positions[object] = PerFrame(frames, vector);
    } else if (property.starts_with("scale.")) {
        scales[object] = PerFrame(frames, vector);
    } else if (property.starts_with("rotation.")) {
        rotations[object] = PerFrame(frames, [&](const Controls& pose) { return Euler(vector(pose)); });
    } else {
        curves[{object, property}] = PerFrame(frames, [&](const Controls& pose) { return ValueOf(pose, control); });
    }
}

}  // namespace bake::clips
