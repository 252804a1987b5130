#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace engine {

class SceneObject;

/// A number of a scene object that a clip can drive.
struct AnimatedNumber {
    /// `property` is "active", "shape.Smile" or "Component.setting". Nothing if the object has no such thing.
    static std::optional<AnimatedNumber> Find(SceneObject& object, std::string_view property);

    float value = 0;                 ///< As it was found.
    std::function<void(float)> set;  ///< Does nothing once its target is destroyed.
};

}  // namespace engine
