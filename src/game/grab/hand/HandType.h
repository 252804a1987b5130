#pragma once

namespace fernwick {

/// Only the right hand ever grabs.
enum class HandType { None, Left, Right };

}  // namespace fernwick
