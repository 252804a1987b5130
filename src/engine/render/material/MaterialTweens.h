#pragma once

#include "engine/render/material/Material.h"
#include "engine/scene/tweens/Tween.h"

/// Tweens of one property of a material, from its value when they start. They die with the material.
namespace engine::Tweens {

Tween MaterialFloat(Material& material, PropertyId property, float to, float duration);
Tween MaterialVector(Material& material, PropertyId property, Vec4 to, float duration);
Tween MaterialColor(Material& material, PropertyId property, Color to, float duration);

}  // namespace engine::Tweens
