/*
 * Looks up named materials in the physics config, and merges the materials of two touching
 * surfaces into the one that holds between them.
 */
#include "engine/physics/PhysicsMaterial.h"

#include "engine/assets/Schema.h"

namespace engine {
namespace {

float Combine(float a, float b, MaterialCombine way) {
    switch (way) {
        case MaterialCombine::Minimum: return Min(a, b);
        case MaterialCombine::Multiply: return a * b;
        case MaterialCombine::Maximum: return Max(a, b);
        case MaterialCombine::Average: break;
    }
    return (a + b) / 2;
}

}  // namespace

void PhysicsMaterial::Describe(Schema<PhysicsMaterial>& schema) {
    schema.Field("friction", &PhysicsMaterial::friction)
        .Field("bounciness", &PhysicsMaterial::bounciness)
        .Field("rollingResistance", &PhysicsMaterial::rollingResistance)
        .Field("frictionCombine", &PhysicsMaterial::frictionCombine)
        .Field("bounceCombine", &PhysicsMaterial::bounceCombine);
}

Asset<PhysicsMaterial> PhysicsMaterial::Load(const AssetAddress& address) {
    const Data settings = Assets::Document("config/physics")["materials"][address.path];
    if (settings.IsNull()) settings.Fail("there is no such material");
    return std::make_shared<PhysicsMaterial>(settings.As<PhysicsMaterial>());
}

PhysicsMaterial PhysicsMaterial::Between(const PhysicsMaterial& a, const PhysicsMaterial& b) {
    // The order of the enumerators is their precedence, so the greater one wins: Average against
    // Multiply gives Multiply, and frictions of 0.5 and 0.4 then combine to 0.2 instead of 0.45.
    const MaterialCombine grip = std::max(a.frictionCombine, b.frictionCombine);
    const MaterialCombine bounce = std::max(a.bounceCombine, b.bounceCombine);
    // These values are matched by position, so they must keep the order in which the struct
    // declares its fields.
    return {Combine(a.friction, b.friction, grip), Combine(a.bounciness, b.bounciness, bounce),
            Combine(a.rollingResistance, b.rollingResistance, grip), grip, bounce};
}

}  // namespace engine
