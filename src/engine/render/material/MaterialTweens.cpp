/*
 * Float and colour tweens widen their target to a Vec4 and go through the vector tween, which
 * gives To a getter and a setter for that one property.
 */
#include "engine/render/material/MaterialTweens.h"

#include "engine/scene/Tweens.h"

namespace engine::Tweens {

Tween MaterialFloat(Material& material, PropertyId property, float to, float duration) {
    return MaterialVector(material, property, {to, 0, 0, 0}, duration);
}

Tween MaterialVector(Material& material, PropertyId property, Vec4 to, float duration) {
    // Both lambdas hold the material by reference, so neither may run once it is gone.
    const auto get = [&material, property] { return material.GetVector(property); };
    const auto set = [&material, property](Vec4 value) { material.SetVector(property, value); };
    return To(&material, get, set, to, duration);
}

Tween MaterialColor(Material& material, PropertyId property, Color to, float duration) {
    return MaterialVector(material, property, to.ToVec4(), duration);
}

}  // namespace engine::Tweens
