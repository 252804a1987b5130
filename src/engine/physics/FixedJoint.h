#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Holds two bodies together as they are.
class FixedJoint final : public Joint {
public:
    static void Describe(Schema<FixedJoint>& schema);

private:
    void Loosen(physics::ConstraintSettings&) const override {}
};

}  // namespace engine
