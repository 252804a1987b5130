#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/Math.h"

namespace engine {

enum class Axis { X, Y, Z };

/// A damped spring towards a target. It is solved implicitly, so no stiffness makes it unstable.
struct JointDrive {
    static void Describe(Schema<JointDrive>& schema);

    float spring = 0;              ///< Newtons per metre, or newton metres per radian.
    float damper = 0;              ///< The same, per unit of speed.
    float maxForce = Infinity;     ///< Newtons, or newton metres.
    bool useAcceleration = false;  ///< Spring and damper are per unit of mass, and so act alike on any load.

    bool IsActive() const { return (spring > 0 || damper > 0) && maxForce > 0; }
    bool operator==(const JointDrive&) const = default;
};

inline bool IsFinite(const JointDrive& drive) {
    return IsFinite(drive.spring) && IsFinite(drive.damper) && !std::isnan(drive.maxForce);
}

}  // namespace engine
