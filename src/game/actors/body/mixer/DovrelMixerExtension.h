#pragma once

#include "game/core/Game.h"

namespace engine {
enum class ForceMode;
}  // namespace engine

namespace fernwick::RagdollVantorMixer {

class DovrelMixer;

/// Pushes all bones of a mixer at once.
namespace DovrelMixerExtension {

/// Full strength at the point, fading with the squared distance to nothing a metre away.
void AddForce(DovrelMixer& mixer, Vec3 force, Vec3 point, ForceMode forceMode);
/// Draws the bones towards the point for a positive force, fading with the squared distance over the radius.
void Explosion(DovrelMixer& mixer, Vec3 point, float radius, float force, ForceMode forceMode);

}  // namespace DovrelMixerExtension
}  // namespace fernwick::RagdollVantorMixer
