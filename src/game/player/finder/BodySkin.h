#pragma once

namespace fernwick {

/// How far a guest's drawn body reaches beyond its bones' colliders, in metres: a ray at the crosshair can slip
/// between them past a sleeve or a cap that the player sees it on.
constexpr float BodySkin = 0.05f;

}  // namespace fernwick
