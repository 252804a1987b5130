#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The name of a shader property, as a number. A name converts by itself, at the cost of a look-up; code that runs
/// every frame keeps its ids in constants.
class PropertyId {
public:
    PropertyId() = default;
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    const std::string& Name() const;
    /// The vector that holds a texture's scale (x, y) and offset (z, w): the same name followed by "_ST".
    PropertyId TextureTransform() const;

    auto operator<=>(const PropertyId&) const = default;

private:
    int _index = 0;
};

}  // namespace engine
