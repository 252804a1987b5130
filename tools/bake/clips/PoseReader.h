#pragma once

#include "bake/clips/BodyRig.h"
#include "bake/clips/Parameters.h"
#include "bake/clips/RecipeFile.h"

namespace bake::clips {

/// Lays a pose from a recipe over the controls of an earlier one. A pose is an object of parts, the name of a pose,
/// or a list of poses; and so, with dials in place of parts, is each part.
class PoseReader {
public:
    /// `rig` is null where there is no skeleton.
    PoseReader(const RecipeFile& file, const BodyRig* rig, const Parameters& parameters)
        : _file(file), _rig(rig), _parameters(parameters) {}

    /// From now on the name "start" brings back this pose, whole.
    void SetStart(Controls pose) { _start = std::move(pose); }

    void Apply(const Data& data, Controls& pose, int depth = 0) const;

    /// The controls that "arms.elbow" or "Lid.rotation.x" stands for.
    std::vector<std::string> ControlsNamed(const Data& name) const;

private:
    void ApplyPart(const std::string& part, const Data& data, Controls& pose, int depth) const;
    void ApplyArm(Side side, const Data& data, Controls& pose) const;
    void ApplyObject(const std::string& object, const Data& data, Controls& pose) const;
    std::string BodyControl(const std::string& part, std::string_view dial, const Data& place) const;
    Vec3 ReadDirection(const Data& data) const;

    const RecipeFile& _file;
    const BodyRig* _rig;
    const Parameters& _parameters;
    std::optional<Controls> _start;
};

}  // namespace bake::clips
