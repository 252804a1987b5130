#pragma once

#include <memory>

namespace engine {

/// A loaded asset, shared by all who name its address. In content it is an address, or the asset written in place.
template <class T>
using Asset = std::shared_ptr<T>;

template <class T>
class Schema;

}  // namespace engine
