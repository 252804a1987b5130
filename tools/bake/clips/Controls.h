#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Pose.h"

namespace bake::clips {

using namespace engine;

/// A pose as the settings of named dials: "hips.y", "leftArm.elbow", "Lid.rotation.x". Keys, waves, gaits and
/// follow-through all work on these numbers; only the last step turns them into bones.
///
/// Parts of the body begin with a small letter. Anything else is the name of an object, "." being the animated object.
/// On an arm or a leg, x and the turns count outwards, so that the same numbers suit both sides.
using Controls = std::map<std::string, float>;

float ValueOf(const Controls& pose, const std::string& control);
/// The three controls `stem`.x, `stem`.y and `stem`.z.
Vec3 VectorOf(const Controls& pose, const std::string& stem);
void SetVector(Controls& pose, const std::string& stem, Vec3 value);
void AddTo(Controls& pose, const std::string& control, float amount);

enum class Side { Left, Right };
inline constexpr Side BothSides[] = {Side::Left, Side::Right};

inline std::string ArmOf(Side side) { return side == Side::Left ? "leftArm" : "rightArm"; }
inline std::string LegOf(Side side) { return side == Side::Left ? "leftLeg" : "rightLeg"; }
/// Which way is outwards, along X.
inline float Outwards(Side side) { return side == Side::Left ? -1 : 1; }

/// Limbs are worked out as if they were on the right. These two carry a result to its own side, and back.
inline Vec3 OnSide(Side side, Vec3 v) { return WithX(v, v.x * Outwards(side)); }
inline Quat OnSide(Side side, Quat q) { return QuatXyzw(q.x, q.y * Outwards(side), q.z * Outwards(side), q.w); }

/// What a control is until a pose sets it. Those that have no such value take the first that they are given.
std::optional<float> RestValue(std::string_view control);

bool IsBodyPart(std::string_view partOrControl);

/// "arms" and "legs" stand for both sides; any other name for itself.
std::vector<std::string> ExpandPart(std::string_view part);

/// The dials of a part of the body, for checking a recipe. Empty for an unknown part.
std::vector<std::string_view> DialsOf(std::string_view part);

/// Seconds by which a control trails its keys, as the far end of a limb trails the near end.
float NaturalLag(std::string_view control);

Controls Mirrored(const Controls& pose);

}  // namespace bake::clips
