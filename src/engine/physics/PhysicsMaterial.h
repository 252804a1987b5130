#pragma once

#include "engine/assets/Asset.h"

namespace engine {

struct AssetAddress;

/// How two materials agree on a value. When they ask for different ways, the later in this list wins.
enum class MaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicsMaterial {
    static void Describe(Schema<PhysicsMaterial>& schema);
    /// Its address is its name among the materials in config/physics.
    static Asset<PhysicsMaterial> Load(const AssetAddress& address);

    float friction = 0.6f;            ///< Sliding force per unit of pressing force.
    float bounciness = 0;             ///< The share of the closing speed that comes back, 0..1.
    float rollingResistance = 0.02f;  ///< The slope on which a round collider just keeps rolling.
    MaterialCombine frictionCombine = MaterialCombine::Average;  ///< For rolling resistance too.
    MaterialCombine bounceCombine = MaterialCombine::Average;

    /// What holds where the two touch.
    static PhysicsMaterial Between(const PhysicsMaterial& a, const PhysicsMaterial& b);
    bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace engine
