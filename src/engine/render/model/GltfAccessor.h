#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace tinygltf {
class Model;
}

namespace engine {

/// An element of one of a glTF file's lists, by an index that the file itself gives.
template <class T>
const T& GltfElement(const std::vector<T>& list, int index, std::string_view what) {
    if (index < 0 || index >= std::ssize(list)) throw std::runtime_error(fmt::format("there is no {} {}", what, index));
    return list[index];
}

/// An accessor's elements as floats, whatever they are stored as; a matrix gives four. Missing components are 0.
/// Throws std::runtime_error if it reaches outside its buffer.
std::vector<Vec4> ReadGltfAccessor(const tinygltf::Model& model, int index);

}  // namespace engine
